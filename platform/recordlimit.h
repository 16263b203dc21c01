#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class RegularFile;

// Records larger than this are refused unread, and a game whose record would
// be larger is not written, so that every record written reads back.
inline constexpr std::size_t GAME_RECORD_MAX_BYTES = std::size_t(8) << 20;

// Why a file of `bytes` bytes is refused as a record, by its size alone:
// "the file is 9000000 bytes long; ...". Readers say it with the file's own
// size, before reading it.
std::string RecordTooLargeToRead(std::uint64_t bytes);
// Why a game whose record would be `bytes` bytes is not written.
std::string RecordTooLargeToWrite(std::uint64_t bytes);

// How reading a record file went; `file` tells the refusal, the size or the
// system's error, for the reader to word.
enum class RecordFileRead { READ, REFUSED, TOO_LARGE, FAILED };
// Reads the record at `path` into `text`. A file larger than a record may be
// is refused by its size, unread; one byte more than the limit is read, so a
// file grown since is refused all the same when its text is read.
RecordFileRead ReadRecordFile(const std::string& path, RegularFile& file, std::string& text);
