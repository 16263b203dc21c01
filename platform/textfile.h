#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

class RegularFile;

// Line-by-line reading of a text file, as the map loader needs it: CR LF
// becomes LF, a line is read up to a length limit with its line feed kept,
// and a read at the end of the file leaves the buffer as it was.
class TextFile {
public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;
    ~TextFile();

    // Paths are written with a backslash; it is a folder separator here. Only
    // a regular file opens, as RegularFile opens it: a folder, a pipe or a
    // device is refused without waiting on it. On failure OpenError says why.
    bool Open(std::string_view path);
    // The same for a file opened already, which the reading takes over.
    bool Open(RegularFile& opened);
    const std::string& OpenError() const { return openError; }
    // Reads `bytes` as the file's content, through the same line reading; they
    // must outlive the reading.
    void OpenBytes(std::string_view bytes);
    void Close();

    // Reads at most `limit` characters of the next line into `buffer`, the line
    // feed included when it fits; the rest of a longer line is the next read.
    // False at the end of the file, with `buffer` unchanged.
    bool ReadLine(std::string& buffer, std::size_t limit);

private:
    // Makes unread bytes available when there are any left.
    bool Fill();

    static constexpr std::size_t BLOCK = 4096;

    std::FILE* file = nullptr;
    bool open = false;
    std::string openError;
    // The unread bytes: part of `block` for a file, of the caller's bytes otherwise.
    const char* next = nullptr;
    const char* end = nullptr;
    std::array<char, BLOCK> block;
};

// The path with every backslash turned into a slash.
std::string NativePath(std::string_view path);

// The decimal number at the start of a line, as the "%u" conversion reads it:
// blanks, an optional sign, digits, anything after them ignored; read as an
// unsigned 32-bit number and kept in a signed field. None when no digit comes.
std::optional<std::int32_t> ParseNumber(std::string_view line);
