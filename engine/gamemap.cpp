/*
 * Turns a map into the text of a map file and back. Read takes the lines in a fixed order: name,
 * width, height, players, pieces, a heading, the start rows, a heading, the target rows. Text
 * writes them in that same order, so a change to one needs the same change in the other. Reading
 * fills a staged copy, Fault checks its counts, and the copy replaces the map only when no fault
 * comes back.
 */
#include "gamemap.h"

#include "platform/cp1251.h"
#include "platform/textfile.h"

namespace {

constexpr std::size_t NUMBER_LINE = 254;  // number and free lines
constexpr std::size_t ROW_LINE = 255;     // layout rows
constexpr std::int32_t DEFAULT_SIZE = 2;

// What a written map says after its numbers and above its layouts, as the maps that come with the game do.
constexpr const char* WIDTH_NOTE = "ширина";
constexpr const char* HEIGHT_NOTE = "высота";
constexpr const char* PLAYERS_NOTE = "игроков";
constexpr const char* PIECES_NOTE = "фишек у каждого";
constexpr const char* START_HEADING = "Начальная расстановка";
constexpr const char* TARGET_HEADING = "Целевые поля";
constexpr const char* NUMBER_GAP = "   ";
constexpr const char* LINE_END = "\r\n";
constexpr char NO_SQUARE = 'x';
constexpr char EMPTY_SQUARE = '.';

// The cut counts bytes, which are characters in Windows-1251: a 70-byte first line keeps its first
// 63.
std::string NameOf(std::string line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    if (line.size() > std::size_t(MAP_NAME_MAX))
        line.resize(std::size_t(MAP_NAME_MAX));
    return line;
}

// A line that does not begin with a number leaves the field as it was. A read
// past the end keeps the last line, so its number counts again.
std::int32_t ReadNumber(TextFile& file, std::string& line, std::int32_t previous)
{
    file.ReadLine(line, NUMBER_LINE);
    return ParseNumber(line).value_or(previous);
}

// The grid must have its final size before this runs, since its height decides how many lines are
// taken. The caller's `line` is passed in so that rows missing at the end of a file parse the last
// line again.
void ReadLayout(TextFile& file, std::string& line, CellGrid& layout)
{
    for (std::int32_t y = 0; y < layout.height; ++y) {
        file.ReadLine(line, ROW_LINE);
        layout.ParseRow(y, line);
    }
}

// Text that cannot be converted becomes an empty string; the number before a note is still
// written, and reading needs no more than that.
std::string Cp1251(const char* text)
{
    return Utf8ToCp1251(text).value_or(std::string());
}

void WriteLayout(std::string& text, const CellGrid& layout)
{
    for (std::int32_t y = 0; y < layout.height; ++y) {
        for (std::int32_t x = 0; x < layout.width; ++x) {
            const std::uint8_t code = layout.Get(x, y);
            // A player or stone code becomes one digit, so 3 is written as '3'. A code above 9
            // would run past the digits.
            text += code == CELL_EMPTY ? EMPTY_SQUARE : code == CELL_NONE ? NO_SQUARE : char('0' + code);
        }
        text += LINE_END;
    }
}

}  // namespace

GameMap::GameMap()
{
    Resize(DEFAULT_SIZE, DEFAULT_SIZE);
}

GameMap::GameMap(const GameMap& other)
    : name(other.name), playerCount(other.playerCount), piecesPerPlayer(other.piecesPerPlayer)
{
    start.Assign(other.start);
    target.Assign(other.target);
}

GameMap& GameMap::operator=(const GameMap& other)
{
    name = other.name;
    playerCount = other.playerCount;
    piecesPerPlayer = other.piecesPerPlayer;
    start.Assign(other.start);
    target.Assign(other.target);
    return *this;
}

bool operator==(const GameMap& a, const GameMap& b)
{
    const auto same = [](const CellGrid& x, const CellGrid& y) {
        // The cells alone do not tell the shape: a 2 by 3 and a 3 by 2 grid both hold six.
        return x.width == y.width && x.height == y.height && x.cells == y.cells;
    };
    return a.name == b.name && a.playerCount == b.playerCount && a.piecesPerPlayer == b.piecesPerPlayer &&
           same(a.start, b.start) && same(a.target, b.target);
}

void GameMap::Resize(std::int32_t width, std::int32_t height)
{
    start.Resize(width, height);
    target.Resize(width, height);
}

std::string GameMap::Read(std::string_view path)
{
    TextFile file;
    if (!file.Open(path))
        return file.OpenError();
    return Read(file);
}

std::string GameMap::Read(TextFile& file)
{
    // Starting from a copy means that a refusal at any later point leaves this map untouched.
    GameMap staged = *this;
    std::string line;
    if (!file.ReadLine(line, NUMBER_LINE))
        return "the file is empty";
    staged.name = NameOf(line);
    if (!file.ReadLine(line, NUMBER_LINE))
        return "the file ends after line 1, before the width";
    // The width must be parsed before ReadNumber overwrites `line` with the height's line.
    std::int32_t width = ParseNumber(line).value_or(Width());
    std::int32_t height = ReadNumber(file, line, Height());
    // Checked before the resize, so a file cannot ask for a grid outside these limits.
    if (width < MIN_BOARD_WIDTH || width > MAX_BOARD_WIDTH || height < MIN_BOARD_HEIGHT || height > MAX_BOARD_HEIGHT) {
        return "the board is " + std::to_string(width) + " by " + std::to_string(height) +
               " (lines 2 and 3); it must be " + std::to_string(MIN_BOARD_WIDTH) + " to " +
               std::to_string(MAX_BOARD_WIDTH) + " columns by " + std::to_string(MIN_BOARD_HEIGHT) + " to " +
               std::to_string(MAX_BOARD_HEIGHT) + " rows";
    }
    staged.playerCount = ReadNumber(file, line, playerCount);
    staged.piecesPerPlayer = ReadNumber(file, line, piecesPerPlayer);
    // The heading is read and dropped, so its wording does not matter, but the line has to be
    // there or the first row would be lost.
    file.ReadLine(line, NUMBER_LINE);
    staged.Resize(width, height);
    ReadLayout(file, line, staged.start);
    file.ReadLine(line, NUMBER_LINE);
    ReadLayout(file, line, staged.target);
    std::string fault = staged.Fault();
    if (fault.empty())
        *this = staged;
    return fault;
}

// The player count is checked first because it bounds the loop below and keeps each player number
// within a cell code. Stones and codes above the player count are not counted.
std::string GameMap::Fault() const
{
    const std::int32_t count = playerCount;
    const std::int32_t pieces = piecesPerPlayer;
    if (count < 1 || count > MAX_PLAYERS)
        return "line 4 gives " + std::to_string(count) + " players; there must be 1 to 4";
    if (pieces < 1)
        return "line 5 gives " + std::to_string(pieces) + " pieces per player; there must be at least 1";
    for (std::int32_t p = 1; p <= count; ++p) {
        std::int32_t inStart = start.Count(static_cast<std::uint8_t>(p));
        std::int32_t inTarget = target.Count(static_cast<std::uint8_t>(p));
        // Both layouts must match exactly: with 2 players of 9 pieces, codes 1 and 2 each stand
        // nine times in the start and nine times in the target.
        if (inStart != pieces || inTarget != pieces) {
            return "player " + std::to_string(p) + " has " + std::to_string(inStart) +
                   " pieces in the start layout and " + std::to_string(inTarget) + " target squares; line 5 gives " +
                   std::to_string(pieces) + " pieces per player";
        }
    }
    return {};
}

std::string GameMap::Text() const
{
    std::string text = name + LINE_END;
    // The number comes first on its line, as ReadNumber needs it; the note after it is for people.
    const auto number = [&text](std::int32_t value, const char* note) {
        text += std::to_string(value) + NUMBER_GAP + Cp1251(note) + LINE_END;
    };
    number(Width(), WIDTH_NOTE);
    number(Height(), HEIGHT_NOTE);
    number(playerCount, PLAYERS_NOTE);
    number(piecesPerPlayer, PIECES_NOTE);
    text += Cp1251(START_HEADING) + LINE_END;
    WriteLayout(text, start);
    text += Cp1251(TARGET_HEADING) + LINE_END;
    WriteLayout(text, target);
    return text;
}
