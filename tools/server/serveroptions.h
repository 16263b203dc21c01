#pragma once

#include "net/tablesetup.h"

#include <cstdint>
#include <string>
#include <vector>

// The command line of the table server.
struct ServerOptions {
    static constexpr std::int64_t MAX_GRACE_SECONDS = 86'400;
    static constexpr std::int32_t MAX_TABLES = 100'000;
    static constexpr std::int32_t DEFAULT_MAX_TABLES = 100;
    static constexpr std::int32_t DEFAULT_PER_ADDRESS = 16;
    static constexpr std::int32_t MAX_PER_ADDRESS = 100'000;

    // A table opened at start: its map file and its seats, all remote when none are given.
    struct TableArgument {
        std::string map;
        std::vector<TableSeat> seats;
    };

    std::string host;  // of --listen, as given
    std::uint16_t port = 0;
    std::string certificate;
    std::string key;
    std::int64_t graceSeconds = 120;
    std::int32_t maxTables = DEFAULT_MAX_TABLES;
    std::int32_t perAddress = DEFAULT_PER_ADDRESS;
    std::string records;  // a folder for the records of the games that end; none when empty
    bool diagonal = true;
    std::vector<TableArgument> tables;
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name; on a mistake, says what is wrong
// in a few words. --help and --version end the reading.
std::string ParseServerOptions(int argc, const char* const* argv, ServerOptions& options);

extern const char* const SERVER_USAGE;
extern const char* const SERVER_HELP;
