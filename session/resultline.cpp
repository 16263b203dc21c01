/*
 * Writes a game's result as one tab-separated line and reads such lines back. Both directions
 * share the separators and words below, so a change to one of these makes lines already written
 * unreadable. ParseResultLine splits off the fields first and then checks each with a strict
 * parser of its own. ReadResults cuts a whole content into lines, keeps those that parse and
 * counts the others instead of stopping at them.
 */
#include "resultline.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>

namespace {

constexpr char FIELD_END = '\t';
constexpr char SEAT_END = ',';
constexpr std::size_t TIME_SIZE = 20;  // "2026-12-25T16:53:19Z"
constexpr std::size_t DIGEST_SIZE = 16;
constexpr std::size_t MAX_SEATS = 4;
// The index is the value of ResultLine::diagonal, for writing and for reading, so the order must
// stay.
constexpr std::array<std::string_view, 2> DIAGONAL_WORDS = {"straight", "diagonal"};
constexpr std::string_view WON = "won ";
constexpr std::string_view STUCK = "stuck ";
constexpr std::string_view GIVEN_UP = "given-up";

// The next field, removed from `rest`; false when no field end follows.
bool TakeField(std::string_view& rest, std::string_view& field)
{
    const std::size_t end = rest.find(FIELD_END);
    if (end == std::string_view::npos)
        return false;
    field = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

// The digits are checked first because from_chars would take a minus sign for a signed number. A
// number too large for `value` is refused, not cut short.
template <typename Number>
bool ParseCount(std::string_view text, Number& value)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Compares the shape only, a digit for each 'd' and the other characters as they stand; month 99
// would pass.
bool ParseTime(std::string_view text)
{
    constexpr std::string_view PATTERN = "dddd-dd-ddTdd:dd:ddZ";
    if (text.size() != TIME_SIZE)
        return false;
    for (std::size_t i = 0; i < TIME_SIZE; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (PATTERN[i] == 'd' ? !digit : text[i] != PATTERN[i])
            return false;
    }
    return true;
}

// Lower case only, as LayoutDigest prints it.
bool ParseDigest(std::string_view text)
{
    return text.size() == DIGEST_SIZE &&
           std::all_of(
               text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Takes one word a pass: "human,strong" gives the human seat, then "strong" without a comma ends
// the list. A comma after the fourth word leaves the loop and fails.
bool ParseSeats(std::string_view text, std::vector<ResultLine::Seat>& seats)
{
    seats.clear();
    while (seats.size() < MAX_SEATS) {
        const std::size_t comma = text.find(SEAT_END);
        const std::optional<SeatId> seat = SeatByWord(&SeatChoice::resultWord, text.substr(0, comma));
        if (!seat)
            return false;
        seats.push_back(*seat);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
    return false;
}

// Needs `line.seats` filled already, as the player must be one of them: "won 3" in a game of two
// seats is refused. HumanWon relies on this when it indexes the seats by the player's number
// without a check.
bool ParseOutcome(std::string_view text, ResultLine& line)
{
    if (text == GIVEN_UP) {
        line.end = ResultLine::End::GIVEN_UP;
        line.player = 0;
        return true;
    }
    if (text.starts_with(WON)) {
        line.end = ResultLine::End::WON;
        text.remove_prefix(WON.size());
    } else if (text.starts_with(STUCK)) {
        line.end = ResultLine::End::STUCK;
        text.remove_prefix(STUCK.size());
    } else {
        return false;
    }
    return ParseCount(text, line.player) && line.player >= 1 && std::size_t(line.player) <= line.seats.size();
}

std::string Seats(const std::vector<ResultLine::Seat>& seats)
{
    std::string text;
    for (ResultLine::Seat seat : seats) {
        if (!text.empty())
            text += SEAT_END;
        text += SeatChoiceOf(seat).resultWord;
    }
    return text;
}

}  // namespace

// For example "human,strong/diagonal"; the order of the seats counts, so "strong,human/diagonal"
// is another set-up.
std::string ResultLine::SetupKey() const
{
    return Seats(seats) + "/" + std::string(DIAGONAL_WORDS[std::size_t(diagonal != 0)]);
}

std::string FormatResultLine(const ResultLine& line)
{
    std::string text = line.when + FIELD_END + line.digest + FIELD_END;
    text += std::string(DIAGONAL_WORDS[std::size_t(line.diagonal != 0)]) + FIELD_END;
    text += Seats(line.seats) + FIELD_END;
    switch (line.end) {
    case ResultLine::End::WON: text += std::string(WON) + std::to_string(line.player); break;
    case ResultLine::End::STUCK: text += std::string(STUCK) + std::to_string(line.player); break;
    case ResultLine::End::GIVEN_UP: text += GIVEN_UP; break;
    }
    text += FIELD_END + std::to_string(line.moves) + FIELD_END + std::to_string(line.milliseconds) + FIELD_END;
    // A line end inside the name would start a line of its own.
    std::string name = line.mapName;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text + name;
}

bool ParseResultLine(std::string_view rest, ResultLine& line)
{
    std::string_view when, digest, diagonal, seats, outcome, moves, milliseconds;
    // Seven fields end in a tab; what is left in `rest` is the map's name, with any tabs of its
    // own.
    if (!TakeField(rest, when) || !TakeField(rest, digest) || !TakeField(rest, diagonal) || !TakeField(rest, seats) ||
        !TakeField(rest, outcome) || !TakeField(rest, moves) || !TakeField(rest, milliseconds))
        return false;
    const auto diagonalWord = std::find(DIAGONAL_WORDS.begin(), DIAGONAL_WORDS.end(), diagonal);
    // ParseSeats has to come before ParseOutcome, which checks the player against the seats just
    // read. These calls write into `line` directly, so a later failure leaves it partly filled.
    if (!ParseTime(when) || !ParseDigest(digest) || diagonalWord == DIAGONAL_WORDS.end() ||
        !ParseSeats(seats, line.seats) || !ParseOutcome(outcome, line) || !ParseCount(moves, line.moves) ||
        !ParseCount(milliseconds, line.milliseconds) || rest.find_first_of("\r\n") != std::string_view::npos)
        return false;
    line.when = when;
    line.digest = digest;
    line.diagonal = std::int32_t(diagonalWord - DIAGONAL_WORDS.begin());
    line.mapName = rest;
    return true;
}

std::string FormatResultTime(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // A four-digit year fills the twenty characters exactly; one more holds the terminator.
    char text[TIME_SIZE + 1];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

ResultTable ReadResults(std::string_view content)
{
    ResultTable table;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        if (end == std::string_view::npos) {
            ++table.skipped;
            break;
        }
        std::string_view text = content.substr(0, end);
        content.remove_prefix(end + 1);
        // A file edited on Windows keeps its lines.
        if (text.ends_with('\r'))
            text.remove_suffix(1);
        // A new one each pass, since a refused line may leave fields behind and a good one is
        // moved away. An empty line has no fields and counts as skipped.
        ResultLine line;
        if (ParseResultLine(text, line))
            table.lines.push_back(std::move(line));
        else
            ++table.skipped;
    }
    return table;
}
