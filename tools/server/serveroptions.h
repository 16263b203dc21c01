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
    // Several servers behind one address: the Redis that knows where each table is,
    std::string directoryHost;  // none when empty
    std::uint16_t directoryPort = 0;
    // the address the invites name, that of the front when there is one,
    std::string publicHost;  // this server's own when empty
    std::uint16_t publicPort = 0;
    bool front = false;  // and whether this process is that front, holding no tables
    bool diagonal = true;
    bool claimable = false;  // whether a player without an invite may take a remote seat nobody has joined
    std::vector<TableArgument> tables;
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program name; on a mistake, says what is wrong
// in a few words. --help and --version end the reading.
std::string ParseServerOptions(int argc, const char* const* argv, ServerOptions& options);

extern const char* const SERVER_USAGE;
extern const char* const SERVER_HELP;
