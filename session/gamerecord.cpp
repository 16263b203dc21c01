/*
 * Turns a game into record text and back. Writing prints the header and the map, then walks the
 * history once, giving each move with the generator's count after it. Reading splits the text into
 * lines and runs four stages in a fixed order: the header, the setting up of the game, the moves
 * and the claimed result. The stages share the current line and the last drawn count, and the
 * first fault stops them with its line number. They work on a staged game, which replaces the
 * caller's only when all four succeed.
 */
#include "gamerecord.h"

#include "engine/replaygame.h"

#include "engine/seatkinds.h"
#include "platform/cp1251.h"
#include "platform/textfile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view MAP_LINE_MARK = "|";
constexpr std::string_view MOVES_LINE = "moves:";
constexpr std::string_view END_LINE = "end";
constexpr std::string_view VERSION_PREFIX = "tessera-game ";
constexpr std::string_view ENCODING_CP1251 = "windows-1251";
constexpr std::string_view ENCODING_UTF8 = "utf-8";
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view SEED_NONE = "none";
constexpr std::string_view COMPUTER_MARK = "computer";
constexpr std::string_view DRAWN_WORD = "drawn";
// Some hundred hours of play, and still skipped over in a second.
constexpr std::uint64_t MAX_DRAWN = 1'000'000'000;
constexpr char NO_SQUARE = 'x';
constexpr char EMPTY_SQUARE = '.';
constexpr char CP1251_UNDEFINED = '\x98';

// The kinds come from the caller, because seats may change during a game and each change is
// written with its own; the levels come from the players as they stand now.
std::string SeatsText(const CGame& game, const std::array<std::int32_t, 4>& kinds)
{
    std::string text;
    for (std::int32_t j = 0; j < game.playerTotal; ++j) {
        text += j == 0 ? "" : " ";
        text += SeatChoiceOf(SeatIdOf(kinds[std::size_t(j)], game.players[j].level)).recordWord;
    }
    return text;
}

// A tab passes, since Words splits on it. Bytes from 0x80 up pass too, whether char is signed
// (they are negative) or not (they are not below a space), so UTF-8 sequences stay whole.
bool IsControl(char c)
{
    return (c >= 0 && c < ' ' && c != '\t') || c == '\x7F';
}

// The record is UTF-8 text, each value on one line: a control character
// becomes a question mark, and so does the one byte Windows-1251 leaves undefined.
std::string Printable(std::string_view bytes)
{
    std::string text(bytes);
    if (!IsUtf8(text)) {
        std::replace(text.begin(), text.end(), CP1251_UNDEFINED, '?');
        text = Cp1251ToUtf8(text);
    }
    // A line break inside a name would otherwise start a new line of the record.
    std::replace_if(text.begin(), text.end(), IsControl, '?');
    return text;
}

// Code 3 is written "3", an empty cell "." and a code that is neither empty nor 1 to 8 "x".
std::string LayoutRow(const CellGrid& layout, std::int32_t y)
{
    std::string row;
    for (std::int32_t x = 0; x < layout.width; ++x) {
        const std::uint8_t code = layout.Get(x, y);
        if (code == CELL_EMPTY)
            row += EMPTY_SQUARE;
        else if (code >= 1 && code <= 8)
            row += static_cast<char>('0' + code);
        else
            row += NO_SQUARE;
    }
    return row;
}

// The map as the loader reads it, with what each number means beside it.
std::vector<std::string> MapLines(const CGame& game, std::string_view name)
{
    std::vector<std::string> lines = {
        std::string(name),
        std::to_string(game.startLayout.width) + " columns",
        std::to_string(game.startLayout.height) + " rows",
        std::to_string(game.settings.playerCount) + " players",
        std::to_string(game.settings.piecesPerPlayer) + " pieces each",
        "start",
    };
    for (std::int32_t y = 0; y < game.startLayout.height; ++y)
        lines.push_back(LayoutRow(game.startLayout, y));
    lines.emplace_back("target");
    for (std::int32_t y = 0; y < game.targetLayout.height; ++y)
        lines.push_back(LayoutRow(game.targetLayout, y));
    return lines;
}

// A whole line of decimal digits, at most `max`.
std::optional<std::uint64_t> Number(std::string_view text, std::uint64_t max)
{
    std::uint64_t value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12x", where from_chars stops at the x, and a number too big for 64
    // bits sets the fault instead of wrapping. Leading zeros pass: "007" reads as 7.
    if (text.empty() || text.front() == '+' || fault != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

// Letters count from 'a' and rows from 1, board positions from 0: "c3" gives x 2, y 2. Row 0 and a
// leading zero, as in "c03", are refused, so each square has a single spelling.
std::optional<CellPos> Square(std::string_view text)
{
    if (text.size() < 2 || text[0] < 'a' || text[0] >= 'a' + MAX_BOARD_WIDTH)
        return std::nullopt;
    const std::optional<std::uint64_t> row = Number(text.substr(1), MAX_BOARD_HEIGHT);
    if (!row || *row == 0 || text[1] == '0')
        return std::nullopt;
    return CellPos{text[0] - 'a', std::int32_t(*row) - 1};
}

// The words are views into the given text and last only as long as it does. Blanks at the ends and
// runs of blanks give no empty words.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(" \t");
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        // After the last word nothing is found and npos comes back; the minimum turns it into the
        // rest of the text.
        const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

// A refusal: the line it names and why.
struct Refusal {
    std::size_t line = 0;
    std::string why;
};

// Reads one record. The lines, header values and map rows are views into the text given to the
// constructor, so that text must outlive the reader.
class RecordReader {
public:
    explicit RecordReader(std::string_view text);
    // The game read, or the refusal in `refusal`.
    bool Read(ReplayGame& staged);
    const Refusal& Fault() const { return refusal; }

private:
    // A value with the line it stood on, so that one found wrong only in a later stage is still
    // refused at its own line.
    struct Header {
        std::size_t line = 0;  // 0 while not given
        std::string_view value;
    };
    // Only the first `count` entries are filled; the others stay 0.
    struct Seats {
        std::array<std::int32_t, 4> kinds{};
        std::array<std::int32_t, 4> levels{};
        std::int32_t count = 0;
    };

    bool Refuse(std::size_t line, std::string why);
    bool ReadHeader();
    bool StartGame(ReplayGame& staged);
    bool ReadMoves(ReplayGame& staged);
    bool ReadMove(ReplayGame& staged, std::size_t line, std::string_view text);
    bool CheckResult(const ReplayGame& staged);
    bool ParseSeats(std::size_t line, std::string_view text, Seats& seats);
    void TakeSeats(ReplayGame& staged, const Seats& seats) const;
    // The line-numbered text, with its line end taken off.
    std::string_view Line(std::size_t number) const { return lines[number - 1]; }

    // The text with its line ends and byte order mark, needed to turn the offset of a bad byte
    // into a line number.
    std::string_view whole;
    std::vector<std::string_view> lines;
    std::size_t at = 1;  // the next line to read
    // 0 until a "map:" line is met.
    std::size_t mapLine = 0;
    std::vector<std::string_view> mapText;
    Header diagonal, seats, seed, drawn, result, encoding, mapFile;
    // The generator's count after the last move read, or at the start before the first; ReadMove
    // lets it stay or grow.
    std::uint64_t lastDrawn = 0;
    Refusal refusal;
};

// Splits at line feeds and takes off a carriage return before them. A line feed at the very end
// adds no empty line, so "end" can be the last line, while an empty line in the middle is kept and
// counted.
RecordReader::RecordReader(std::string_view text) : whole(text)
{
    if (text.starts_with(BYTE_ORDER_MARK))
        text.remove_prefix(BYTE_ORDER_MARK.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        // Without this stop npos + 1 would wrap to 0, take nothing off and add the last line again
        // for ever.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// Returns false every time, so that a stage can note the fault and stop in one statement.
bool RecordReader::Refuse(std::size_t line, std::string why)
{
    refusal = {line, std::move(why)};
    return false;
}

bool RecordReader::Read(ReplayGame& staged)
{
    // Checked before the encoding, so a file of another kind is called no game record rather than
    // bad text. A first line of "tessera-game 2" is told as a later version; "tessera-game x" has
    // no number and gets the general refusal.
    if (lines.empty() || Line(1) != GAME_RECORD_FIRST_LINE) {
        if (!lines.empty() && Line(1).starts_with(VERSION_PREFIX) &&
            Number(Line(1).substr(VERSION_PREFIX.size()), ~0ull))
            return Refuse(1, "a game record of a later version, \"" + std::string(Line(1)) + "\"");
        return Refuse(1, "not a game record: it must begin with \"" + std::string(GAME_RECORD_FIRST_LINE) + "\"");
    }
    if (const std::size_t good = Utf8Prefix(whole); good < whole.size())
        return Refuse(std::size_t(std::count(whole.begin(), whole.begin() + std::ptrdiff_t(good), '\n')) + 1,
                      "not UTF-8 text");
    for (std::size_t n = 1; n <= lines.size(); ++n)
        if (std::any_of(Line(n).begin(), Line(n).end(), IsControl))
            return Refuse(n, "a control character in the text");
    at = 2;
    // The header is collected whole before any value is used, so its keys may come in any order.
    // The moves need the loaded map, and the result needs the moves played.
    return ReadHeader() && StartGame(staged) && ReadMoves(staged) && CheckResult(staged);
}

// Collects the values and leaves judging them to the later stages, except for the shape of the
// lines, repeated keys and missing ones. On success `at` rests on the "moves:" line, from which
// ReadMoves goes on.
bool RecordReader::ReadHeader()
{
    const std::array<std::pair<std::string_view, Header*>, 7> known = {{
        {"diagonal", &diagonal},
        {"seats", &seats},
        {"seed", &seed},
        {"drawn", &drawn},
        {"result", &result},
        {"map-encoding", &encoding},
        {"map-file", &mapFile},
    }};
    for (; at <= lines.size(); ++at) {
        const std::string_view line = Line(at);
        if (line == MOVES_LINE)
            break;
        const std::size_t colon = line.find(':');
        const std::string_view key = line.substr(0, colon);
        const bool keyWellFormed = !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        });
        if (colon == std::string_view::npos || !keyWellFormed || (colon + 1 < line.size() && line[colon + 1] != ' '))
            return Refuse(at, "a header line is \"key: value\", not \"" + std::string(line) + "\"");
        // For a bare "seed:" colon + 2 lies past the end of the line, where substr would throw;
        // the minimum makes it an empty value.
        const std::string_view value = line.substr(std::min(line.size(), colon + 2));
        if (key == "map") {
            if (mapLine != 0)
                return Refuse(at, "a second map; the first is at line " + std::to_string(mapLine));
            if (!value.empty())
                return Refuse(at, "the map follows on lines of its own, each beginning with \"|\"");
            mapLine = at;
            // Looks one line ahead, so `at` stops on the last map row and the outer loop's own
            // step goes to the line after it.
            for (; at + 1 <= lines.size() && Line(at + 1).starts_with(MAP_LINE_MARK); ++at) {
                std::string_view mapRow = Line(at + 1).substr(MAP_LINE_MARK.size());
                // Only the one space the writer puts after the bar is taken off; further ones
                // belong to the map's line.
                if (mapRow.starts_with(' '))
                    mapRow.remove_prefix(1);
                mapText.push_back(mapRow);
            }
            continue;
        }
        // The writer's "map-name" line is not among the known keys and is passed over; the map
        // rows carry the name as well.
        const auto found = std::find_if(known.begin(), known.end(), [&](const auto& k) { return k.first == key; });
        if (found == known.end())
            continue;  // a key of a later version
        Header& header = *found->second;
        // Judged by the line and not by the value, so a key given with an empty value counts as
        // given.
        if (header.line != 0)
            return Refuse(at, std::string(key) + ": given twice, first at line " + std::to_string(header.line));
        header = {at, value};
    }
    if (at > lines.size())
        return Refuse(lines.size(), "the record ends before its \"moves:\" line: it was cut short");
    // The other four may be missing: "drawn" then keeps the generator position's default,
    // "map-encoding" means UTF-8, "map-file" leaves the path the staged game came with, and
    // without "result" nothing is compared.
    const std::array<std::pair<std::string_view, std::size_t>, 4> required = {{
        {"map", mapLine},
        {"diagonal", diagonal.line},
        {"seats", seats.line},
        {"seed", seed.line},
    }};
    for (const auto& [key, line] : required)
        if (line == 0)
            return Refuse(at, "the header ends here without a \"" + std::string(key) + ":\" line");
    return true;
}

// Does not compare the count with the map's players: the header's seats are parsed before the map
// is loaded, so both callers make that check themselves.
bool RecordReader::ParseSeats(std::size_t line, std::string_view text, Seats& parsed)
{
    const std::vector<std::string_view> words = Words(text);
    const std::string names = SeatWordList(&SeatChoice::recordWord, false);
    if (words.empty() || words.size() > std::size_t(MAX_PLAYERS))
        return Refuse(line, "seats: gives 1 to 4 seats, each " + names);
    parsed.count = std::int32_t(words.size());
    for (std::size_t j = 0; j < words.size(); ++j) {
        const std::optional<SeatId> seat = SeatByWord(&SeatChoice::recordWord, words[j]);
        if (!seat)
            return Refuse(line, "a seat is " + names + ", not \"" + std::string(words[j]) + "\"");
        parsed.kinds[j] = SeatChoiceOf(*seat).kind;
        parsed.levels[j] = SeatChoiceOf(*seat).level;
    }
    return true;
}

// Needs a loaded map and as many parsed seats as it has players; with fewer, the players left over
// would get level 0. Kinds beyond the parsed seats stay as the settings have them.
void RecordReader::TakeSeats(ReplayGame& staged, const Seats& parsed) const
{
    std::array<std::int32_t, 4> kinds = staged.settings.playerKinds;
    std::copy_n(parsed.kinds.begin(), parsed.count, kinds.begin());
    staged.ApplyPlayerKinds(kinds);
    for (std::int32_t j = 0; j < staged.playerTotal; ++j)
        staged.players[j].level = parsed.levels[std::size_t(j)];
}

// Puts the header's values into the staged game before the map is loaded. The seat levels wait
// until after it, since they are kept on the players and the number of players is known only then.
bool RecordReader::StartGame(ReplayGame& staged)
{
    if (diagonal.value != "yes" && diagonal.value != "no")
        return Refuse(diagonal.line, "diagonal: is yes or no");
    staged.settings.diagonalMoves = diagonal.value == "yes" ? 1 : 0;

    GameRandom::Position start;
    // Seed 0 is a seed like any other and sets `seeded`; only "none" leaves the position's seed at
    // its default.
    if (seed.value != SEED_NONE) {
        const std::optional<std::uint64_t> number = Number(seed.value, 0xFFFFFFFFu);
        if (!number)
            return Refuse(seed.line, "seed: is none or a number from 0 to 4294967295");
        start.seed = std::uint32_t(*number);
        start.seeded = true;
    }
    if (drawn.line != 0) {
        const std::optional<std::uint64_t> number = Number(drawn.value, MAX_DRAWN);
        if (!number)
            return Refuse(drawn.line, "drawn: is a count of values of at most " + std::to_string(MAX_DRAWN));
        start.drawn = *number;
    }
    staged.random.MoveTo(start);
    lastDrawn = start.drawn;

    Seats first;
    if (!ParseSeats(seats.line, seats.value, first))
        return false;
    // The settings hold the kinds while the map loads; TakeSeats applies them again once the count
    // is known to match.
    std::copy_n(first.kinds.begin(), first.count, staged.settings.playerKinds.begin());

    std::string map;
    for (std::string_view row : mapText) {
        map += row;
        map += '\n';
    }
    // The writer turned such a map into UTF-8 for the record; here it goes back to single bytes,
    // so that LoadMap gets the text in the encoding the header names.
    if (encoding.line != 0 && encoding.value != ENCODING_UTF8) {
        if (encoding.value != ENCODING_CP1251)
            return Refuse(encoding.line, "map-encoding: is utf-8 or windows-1251");
        std::optional<std::string> bytes = Utf8ToCp1251(map);
        if (!bytes)
            return Refuse(mapLine, "the map holds a character that Windows-1251 lacks");
        map = std::move(*bytes);
    }
    TextFile file;
    file.OpenBytes(map);
    const std::string path = mapFile.line != 0 ? std::string(mapFile.value) : staged.settings.mapPath;
    if (!staged.LoadMap(file, path))
        return Refuse(mapLine, "the map that follows is refused: " + staged.loadError);
    if (first.count != staged.playerTotal) {
        return Refuse(seats.line, "seats: gives " + std::to_string(first.count) + " seats; the map has " +
                                      std::to_string(staged.playerTotal) + " players");
    }
    TakeSeats(staged, first);
    return true;
}

// Success comes only from an "end" on the very last line, so a record cut off between two moves is
// refused instead of being read as a shorter game.
bool RecordReader::ReadMoves(ReplayGame& staged)
{
    for (++at; at <= lines.size(); ++at) {
        const std::string_view line = Line(at);
        if (line == END_LINE) {
            if (at != lines.size())
                return Refuse(at + 1, "a line after \"end\"");
            return true;
        }
        // A change of players stands where it happened among the moves, and the moves after it are
        // checked against the new kinds.
        if (line.starts_with("seats:")) {
            Seats changed;
            if (!ParseSeats(at, line.substr(6), changed))
                return false;
            if (changed.count != staged.playerTotal) {
                return Refuse(at, "seats: gives " + std::to_string(changed.count) + " seats; the map has " +
                                      std::to_string(staged.playerTotal) + " players");
            }
            TakeSeats(staged, changed);
            continue;
        }
        if (!ReadMove(staged, at, line))
            return false;
    }
    return Refuse(lines.size(), "the record ends without its \"end\" line: it was cut short");
}

// "2: c3-g5 computer drawn 7" has five words: player 2 goes from x 2, y 2 to x 6, y 4, and the
// generator's count is then 7. Without "computer" there must be exactly four. The form, the turn,
// the mark and the count are checked here; whether the move is allowed is left to Play.
bool RecordReader::ReadMove(ReplayGame& staged, std::size_t line, std::string_view text)
{
    const std::string form = "a move is \"2: c3-g5 drawn 0\", with \"computer\" before \"drawn\" for the computer's";
    const std::vector<std::string_view> words = Words(text);
    if (words.size() < 4 || !words[0].ends_with(':'))
        return Refuse(line, form);
    const std::optional<std::uint64_t> mover = Number(words[0].substr(0, words[0].size() - 1), MAX_PLAYERS);
    const std::size_t dash = words[1].find('-');
    const std::optional<CellPos> from = Square(words[1].substr(0, dash));
    // Without a dash, npos + 1 wraps to 0 and a lone "c3" would read as both ends; the missing
    // `to` gets it refused.
    const std::optional<CellPos> to = dash == std::string_view::npos ? std::nullopt : Square(words[1].substr(dash + 1));
    const bool byComputer = words.size() == 5 && words[2] == COMPUTER_MARK;
    const std::optional<std::uint64_t> after = Number(words.back(), MAX_DRAWN);
    if (!mover || !from || !to || words[words.size() - 2] != DRAWN_WORD || words.size() != (byComputer ? 5u : 4u) ||
        !after)
        return Refuse(line, form);
    if (staged.active == 0)
        return Refuse(line, "a move after the game was won");
    if (std::int32_t(*mover) != staged.currentNumber) {
        return Refuse(line, "it is player " + std::to_string(staged.currentNumber) + "'s turn, not player " +
                                std::to_string(*mover) + "'s");
    }
    // The mark repeats what the seats say at this point, so a lost or misplaced "seats:" line
    // among the moves can show here.
    if (byComputer != (staged.currentPlayer->isComputer != 0)) {
        return Refuse(line, byComputer ? "a move marked the computer's, by a human seat"
                                       : "a move of a computer seat without its \"computer\" mark");
    }
    // An equal count passes, for a move that drew nothing; 7 after 9 is refused.
    if (*after < lastDrawn) {
        return Refuse(line, "the tie-breaks go back from " + std::to_string(lastDrawn) + " values drawn to " +
                                std::to_string(*after));
    }
    lastDrawn = *after;
    // Only the count is replaced: the seed stays the one StartGame set for the whole game.
    GameRandom::Position position = staged.random.Where();
    position.drawn = *after;
    const std::string refused = staged.Play(*from, *to, position);
    if (!refused.empty())
        return Refuse(line, refused);
    return true;
}

// The outcome comes from the replayed moves, and the line is only compared with it: "won 2" needs
// a standing of WON with player 2. A record without the line passes, whatever the standing.
bool RecordReader::CheckResult(const ReplayGame& staged)
{
    if (result.line == 0)
        return true;
    const std::vector<std::string_view> words = Words(result.value);
    const std::optional<std::uint64_t> player = words.size() == 2 ? Number(words[1], MAX_PLAYERS) : std::nullopt;
    // A player is read only when there are exactly two words, so words[0] exists wherever it is
    // looked at.
    if (!player || (words[0] != "won" && words[0] != "stuck"))
        return Refuse(result.line, "result: is \"won N\" or \"stuck N\"");
    const GameStanding& how = staged.Standing();
    const GameStanding::End said = words[0] == "won" ? GameStanding::End::WON : GameStanding::End::STUCK;
    const bool agrees = how.end == said && std::int32_t(*player) == how.player;
    if (!agrees)
        return Refuse(result.line, "result: " + std::string(result.value) + " is not how the moves leave the game");
    return true;
}

}  // namespace

std::string MoveEnds(const MoveRecord& move)
{
    return SquareName(move.from) + "-" + SquareName(move.to);
}

std::string MoveText(const MoveRecord& move)
{
    return std::to_string(move.mover) + ": " + MoveEnds(move);
}

std::string MovePathText(const CellGrid& after, const MoveRecord& move, std::int32_t diagonalMoves)
{
    const std::string ends = MoveEnds(move);
    if (after.Get(move.to.x, move.to.y) != static_cast<std::uint8_t>(move.mover) ||
        after.Get(move.from.x, move.from.y) != CELL_EMPTY)
        return ends;
    CellGrid before;
    before.Assign(after);
    before.ApplyMove(move.from, move.to);
    MoveList moves;
    before.GenerateMoves(move.from, moves, diagonalMoves);
    Path path;
    if (!BuildPath(before, moves, move.to, path))
        return ends;
    // The path runs from the destination (head) back to the origin (tail).
    std::string text;
    // Counting down gives the squares in playing order, with a dash after each but the last: nodes
    // c3, e5, g7 read "g7-e5-c3".
    for (std::int32_t k = path.count - 1; k >= 0; --k) {
        const MoveNode* node = path.At(k);
        text += SquareName({node->x, node->y}) + (k > 0 ? "-" : "");
    }
    return text;
}

std::string WriteGameRecord(const CGame& game)
{
    const GameHistory& history = game.history;
    // Of the map's lines only the name can hold more than ASCII, so its encoding settles that of
    // the whole map.
    const bool utf8 = IsUtf8(game.settings.mapName);
    const std::string name = Printable(game.settings.mapName);
    // The kinds as they are now: the players' own for the seats in play, the settings' for the
    // rest.
    std::array<std::int32_t, 4> kinds = game.settings.playerKinds;
    for (std::int32_t j = 0; j < game.playerTotal; ++j)
        kinds[std::size_t(j)] = game.players[j].isComputer;
    const std::vector<GameHistory::SeatChange>& changes = history.SeatChanges();

    std::string text(GAME_RECORD_FIRST_LINE);
    text += "\nmap-name: " + name + "\n";
    // A path that Printable would alter could not be read back as the same path, so it is left out
    // and the reader keeps the path it already has.
    if (IsUtf8(game.settings.mapPath) && Printable(game.settings.mapPath) == game.settings.mapPath)
        text += "map-file: " + game.settings.mapPath + "\n";
    if (!utf8)
        text += "map-encoding: " + std::string(ENCODING_CP1251) + "\n";
    text += "diagonal: " + std::string(game.settings.diagonalMoves != 0 ? "yes" : "no") + "\n";
    // Each change holds the kinds from before it, so the first one tells how the game began;
    // without changes the present kinds do.
    text += "seats: " + SeatsText(game, changes.empty() ? kinds : changes.front().kinds) + "\n";
    const GameRandom::Position start = history.Start();
    text += "seed: " + (start.seeded ? std::to_string(start.seed) : std::string(SEED_NONE)) + "\n";
    text += "drawn: " + std::to_string(start.drawn) + "\n";
    const GameStanding& how = game.Standing();
    if (how.Over()) {
        text += std::string(how.end == GameStanding::End::WON ? "result: won " : "result: stuck ") +
                std::to_string(how.player) + "\n";
    }
    text += "map:\n";
    for (const std::string& line : MapLines(game, name)) {
        text += MAP_LINE_MARK;
        text += " " + line + "\n";
    }
    text += std::string(MOVES_LINE) + "\n";
    std::size_t change = 0;
    // Runs one step past the last move, so that a change of seats made after it is written too.
    for (std::size_t m = 0; m <= history.Played(); ++m) {
        // A change is written with the kinds it led to: those held by the next change or, for the
        // last, the present ones. With changes at 0 and 3 moves, the header has the first's kinds,
        // the line before the first move the second's, and the line after the third move the
        // present ones.
        for (; change < changes.size() && changes[change].moves == m; ++change)
            text += "seats: " + SeatsText(game, change + 1 < changes.size() ? changes[change + 1].kinds : kinds) + "\n";
        if (m == history.Played())
            break;
        const MoveRecord& move = history.Moves()[m];
        text += MoveText(move) + (move.byHuman ? " " : " computer ") + std::string(DRAWN_WORD) + " " +
                std::to_string(move.after.drawn) + "\n";
    }
    text += std::string(END_LINE) + "\n";
    return text;
}

bool ReadGameRecord(std::string_view text, CGame& into, std::string& error)
{
    // The size is judged before the reader splits the text into lines.
    if (text.size() > GAME_RECORD_MAX_BYTES) {
        error = RecordTooLargeToRead(text.size());
        return false;
    }
    RecordReader reader(text);
    auto staged = std::make_unique<ReplayGame>();
    // StartGame falls back on this path when the record has no "map-file" line.
    staged->settings.mapPath = into.settings.mapPath;
    if (!reader.Read(*staged)) {
        error = "line " + std::to_string(std::max<std::size_t>(reader.Fault().line, 1)) + ": " + reader.Fault().why;
        return false;
    }
    into.TakeGame(*staged);
    error.clear();
    return true;
}
