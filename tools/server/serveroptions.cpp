/*
 * Turns the server's command line into a ServerOptions and holds its usage and help texts. One
 * pass reads the arguments from left to right and stores each accepted value in the caller's
 * options at once. Rules that join several options are tested after that pass, so such options may
 * come in either order. An empty string returned means success or a request for help or version;
 * other text is the complaint, and the options may then be partly filled.
 */
#include "serveroptions.h"

#include <limits>
#include <string_view>

namespace {

// Takes plain decimal digits, with no sign, blank or prefix. Null and empty text both fail, so a
// caller can pass a missing argument straight in. After a failure value may hold what was read so
// far: "12x" leaves 12.
bool ParseNumber(const char* text, std::uint64_t max, std::uint64_t& value)
{
    const std::string_view digits = text != nullptr ? text : "";
    if (digits.empty())
        return false;
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + std::uint64_t(c - '0');
        // Tested after each digit, so value is at most max before the next multiplication and
        // cannot overflow with the limits used here. With max 65535, the text "65536" gets as far
        // as 6553 and fails on its last digit.
        if (value > max)
            return false;
    }
    return true;
}

// ADDR:PORT, the address in brackets when it has colons of its own.
bool ParseListen(std::string_view text, std::string& host, std::uint16_t& port)
{
    // The last colon splits the text, as an IPv6 address has colons too: "[::1]:80" gives "[::1]"
    // and "80".
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    std::string_view address = text.substr(0, colon);
    // The brackets come off, so "[::1]" is stored as "::1". A bare "[]" becomes empty and is
    // refused below.
    if (address.size() >= 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    std::uint64_t number = 0;
    // ParseNumber needs text that ends in a null, which a string_view does not promise, hence the
    // temporary string; it lives until the call returns. Port 0 passes.
    if (address.empty() || !ParseNumber(std::string(text.substr(colon + 1)).c_str(), 65535, number))
        return false;
    // Written once both halves have passed, so a refused text leaves host and port as they were.
    host = address;
    port = std::uint16_t(number);
    return true;
}

}  // namespace

const char* const SERVER_USAGE =
    "usage: tessera-server --listen ADDR:PORT [--cert FILE --key FILE] [--grace S] "
    "[--max-tables N] [--per-address N] [--records DIR] [--no-diagonal] [--claim] [--table MAP [--seats "
    "S1,S2,...]]...\n"
    "                      [--directory ADDR:PORT [--public HOST:PORT] | --front --directory ADDR:PORT]\n";

const char* const SERVER_HELP =
    "Holds Tessera tables for players on other machines, over WebSocket: it checks\n"
    "every move, plays the computer's seats and keeps each game as a game record.\n"
    "The first line it prints is the address it listens at, then one invite per\n"
    "remote seat of each table it opens.\n"
    "\n"
    "  --listen ADDR:PORT   listen at ADDR (e.g. 127.0.0.1, 0.0.0.0, [::1]); port 0 picks a free one\n"
    "  --cert FILE          the server's TLS certificate, PEM; clients connect with wss\n"
    "  --key FILE           its private key, PEM\n"
    "  --grace S            hold a dropped seat S seconds; after it the simple computer\n"
    "                       plays the seat at once, without asking anybody (120)\n"
    "  --max-tables N       hold at most N tables, 1 to 100000 (100)\n"
    "  --per-address N      take at most N connections from one address at once (16)\n"
    "  --records DIR        write each game that ends to DIR/TABLE.tessera\n"
    "  --no-diagonal        jumps of the tables opened run only left, right, up and down\n"
    "  --claim              let a player without an invite take a remote seat of the tables\n"
    "                       opened that nobody has joined yet; its invite admits nobody then\n"
    "  --table MAP          open a table on the map file MAP\n"
    "  --seats S1,...       its seats: remote, or the computer's level, easy, simple or strong\n"
    "                       (all remote)\n"
    "  --directory ADDR:PORT  keep where each table is in the Redis at ADDR:PORT, for a front\n"
    "  --public HOST:PORT   the address the invites name: the front's\n"
    "  --front              hold no tables: pass each connection to the server that holds its\n"
    "                       table, as the directory says\n"
    "  -h, --help           show this text\n"
    "  --version            show the version\n"
    "\n"
    "TERM, INT or HUP end it, telling every client first.\n"
    "Exit status: 0 when ended so, 1 when it cannot listen or a file is refused,\n"
    "2 for wrong arguments.\n";

// An option given twice keeps its last value, except --table, which adds a table each time.
std::string ParseServerOptions(int argc, const char* const* argv, ServerOptions& options)
{
    bool listen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Looks at the next argument without consuming it; null when there is none. Switches
        // without a value continue before the step at the end of the loop, so their neighbour is
        // read as an option of its own.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        std::uint64_t number = 0;
        // Returns at once, so neither a later mistake nor a missing --listen is reported. A
        // mistake before it still is.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return {};
        }
        if (arg == "--version") {
            options.version = true;
            return {};
        }
        if (arg == "--no-diagonal") {
            options.diagonal = false;
            continue;
        }
        if (arg == "--claim") {
            options.claimable = true;
            continue;
        }
        if (arg == "--front") {
            options.front = true;
            continue;
        }
        if (arg == "--directory" || arg == "--public") {
            const bool directory = arg == "--directory";
            if (value == nullptr || !ParseListen(value, directory ? options.directoryHost : options.publicHost,
                                                 directory ? options.directoryPort : options.publicPort))
                return std::string(arg) + " needs ADDR:PORT";
        } else if (arg == "--listen") {
            if (value == nullptr || !ParseListen(value, options.host, options.port))
                return "--listen needs ADDR:PORT";
            listen = true;
        } else if (arg == "--cert" || arg == "--key" || arg == "--records" || arg == "--table") {
            if (value == nullptr || *value == '\0')
                return std::string(arg) + " needs a file";
            if (arg == "--cert")
                options.certificate = value;
            else if (arg == "--key")
                options.key = value;
            else if (arg == "--records")
                options.records = value;
            else
                options.tables.push_back({value, {}});
        } else if (arg == "--grace") {
            if (!ParseNumber(value, ServerOptions::MAX_GRACE_SECONDS, number))
                return "--grace needs a number of seconds from 0 to " +
                       std::to_string(ServerOptions::MAX_GRACE_SECONDS);
            options.graceSeconds = std::int64_t(number);
        } else if (arg == "--max-tables") {
            // The lower bound is tested here because ParseNumber has just an upper one; number
            // counts only once the parse has succeeded.
            if (!ParseNumber(value, ServerOptions::MAX_TABLES, number) || number < 1)
                return "--max-tables needs a number from 1 to " + std::to_string(ServerOptions::MAX_TABLES);
            options.maxTables = std::int32_t(number);
        } else if (arg == "--per-address") {
            if (!ParseNumber(value, ServerOptions::MAX_PER_ADDRESS, number) || number < 1)
                return "--per-address needs a number from 1 to " + std::to_string(ServerOptions::MAX_PER_ADDRESS);
            options.perAddress = std::int32_t(number);
        } else if (arg == "--seats") {
            // The seats go to the latest table: in "--table a --table b --seats S", a keeps an
            // empty list and b gets S.
            if (options.tables.empty())
                return "--seats goes after the --table it is for";
            std::string why;
            const std::optional<std::vector<TableSeat>> seats = ParseTableSeats(value != nullptr ? value : "", why);
            if (!seats)
                return "--seats: " + why;
            options.tables.back().seats = *seats;
        } else {
            return "unknown option " + std::string(arg);
        }
        // Steps over the value just used; the loop's own increment then reaches the next option.
        ++i;
    }
    if (!listen)
        return "--listen ADDR:PORT is needed";
    // Differs exactly when one of the two was given: both or neither pass.
    if (options.certificate.empty() != options.key.empty())
        return "--cert and --key go together";
    if (options.front && (options.directoryHost.empty() || !options.tables.empty()))
        return "--front takes --directory and holds no tables";
    // Compared after the loop, so --max-tables may follow the tables it limits. Reaching the limit
    // is allowed: with the default of 100, 100 tables pass and 101 do not.
    if (std::int64_t(options.tables.size()) > options.maxTables)
        return "more tables than --max-tables allows";
    return {};
}
