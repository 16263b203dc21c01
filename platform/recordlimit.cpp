#include "recordlimit.h"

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
