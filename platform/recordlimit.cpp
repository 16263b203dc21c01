/*
 * Reads a game record within the size limit and words the refusals for records past it.
 */
#include "recordlimit.h"

#include "regularfile.h"

std::string RecordTooLargeToRead(std::uint64_t bytes)
{
    return "the file is " + std::to_string(bytes) + " bytes long; a game record is at most " +
           std::to_string(GAME_RECORD_MAX_BYTES) + " bytes";
}

std::string RecordTooLargeToWrite(std::uint64_t bytes)
{
    return "the game's record would be " + std::to_string(bytes) + " bytes long; a game record is at most " +
           std::to_string(GAME_RECORD_MAX_BYTES) + " bytes";
}

RecordFileRead ReadRecordFile(const std::string& path, RegularFile& file, std::string& text)
{
    if (!file.Open(path))
        return RecordFileRead::REFUSED;
    // The size is checked before any text is read, so an oversized file costs no memory; one of
    // exactly GAME_RECORD_MAX_BYTES still passes.
    if (file.Size() > GAME_RECORD_MAX_BYTES)
        return RecordFileRead::TOO_LARGE;
    return file.Read(text, GAME_RECORD_MAX_BYTES + 1) ? RecordFileRead::READ : RecordFileRead::FAILED;
}
