/*
 * Draws a random board from one seeded engine and gives it back twice, as map text and as the
 * cells that the text must load to. Make settles holes and obstacles first, deals the shuffled
 * empty squares to the players, lays out the targets and last writes both layouts through
 * NumberLine and RowLine. Every draw advances the same engine, so adding, dropping or moving one
 * changes all that follows for a given seed.
 */
#include "mapgenerator.h"

#include <algorithm>

namespace {

constexpr std::uint8_t EMPTY = 0;
constexpr std::uint8_t NONE = 255;
constexpr std::uint8_t FIRST_OBSTACLE = 5;
constexpr std::uint8_t LAST_OBSTACLE = 8;
constexpr std::int32_t MAX_PLAYERS = 4;
constexpr std::int32_t MAX_PIECES = 12;
constexpr double MAX_HOLE_SHARE = 0.35;
constexpr double MAX_OBSTACLE_SHARE = 0.15;
// None of these is '.' or a digit from 1 to 8, the characters that RowLine writes for the other
// cells.
constexpr const char HOLE_CHARACTERS[] = "x 09#-a";
constexpr double LATTICE_SHARE = 0.2;
constexpr double LATTICE_HOLE_DIVISOR = 4.0;

}  // namespace

std::int32_t MapGenerator::Uniform(std::int32_t low, std::int32_t high)
{
    return std::uniform_int_distribution<std::int32_t>(low, high)(random);
}

bool MapGenerator::Chance(double probability)
{
    return std::bernoulli_distribution(probability)(random);
}

// The value may get up to two blanks, a plus sign and a comment around it: 12 can come out as "
// +12 comment 99".
std::string MapGenerator::NumberLine(std::int32_t value, const std::string& lineEnd)
{
    std::string line(static_cast<std::size_t>(Uniform(0, 2)), ' ');
    if (Chance(0.2))
        line += '+';
    line += std::to_string(value);
    if (Chance(0.3))
        line += " comment 99";
    return line + lineEnd;
}

std::string MapGenerator::RowLine(const std::vector<std::uint8_t>& cells, std::int32_t row, std::int32_t width,
                                  const std::string& lineEnd)
{
    std::string line;
    for (std::int32_t x = 0; x < width; ++x) {
        const std::uint8_t code = cells[static_cast<std::size_t>(row * width + x)];
        // The upper bound is inclusive and sizeof counts the closing null: 8 bytes for 7
        // characters, so the last index is 8 - 2 = 6.
        if (code == NONE)
            line += HOLE_CHARACTERS[Uniform(0, sizeof HOLE_CHARACTERS - 2)];
        else if (code == EMPTY)
            line += '.';
        else
            line += static_cast<char>('0' + code);
    }
    if (Chance(0.3)) {
        // A row may stop early where only holes are left.
        std::size_t end = line.size();
        // The cells decide, not the characters: 1, 0, 255, 255 shrinks to "1.", and a row of
        // nothing but holes becomes an empty line.
        while (end > 0 && cells[static_cast<std::size_t>(row * width) + end - 1] == NONE)
            --end;
        line.resize(end);
    } else if (Chance(0.2)) {
        // Only a row that was not considered for shortening gets this, or the digits could land on
        // cells that must stay holes.
        line += "12345678.";  // past the width: ignored
    }
    return line + lineEnd;
}

GeneratedMap MapGenerator::Make(std::int32_t width, std::int32_t height)
{
    GeneratedMap map;
    map.width = width;
    map.height = height;
    map.diagonal = Chance(0.5) ? 1 : 0;
    const auto size = static_cast<std::size_t>(width * height);
    const double holeShare = std::uniform_real_distribution<double>(0.0, MAX_HOLE_SHARE)(random);
    const double obstacleShare = std::uniform_real_distribution<double>(0.0, MAX_OBSTACLE_SHARE)(random);

    // Some boards carry obstacles on every other square of every other row:
    // a lattice that a piece can cross in long chains of jumps.
    const bool lattice = Chance(LATTICE_SHARE);
    const std::int32_t latticeX = Uniform(0, 1);
    const std::int32_t latticeY = Uniform(0, 1);
    std::vector<std::uint8_t> board(size, EMPTY);
    for (std::size_t i = 0; i < size; ++i) {
        const auto x = static_cast<std::int32_t>(i) % width;
        const auto y = static_cast<std::int32_t>(i) / width;
        const bool onLattice = lattice && x % 2 == latticeX && y % 2 == latticeY;
        // On a lattice board the squares off the lattice are never obstacles, and their share of
        // holes is divided by four, at most 0.0875, so that the chains stay mostly open.
        if (onLattice || (!lattice && Chance(obstacleShare)))
            board[i] = static_cast<std::uint8_t>(Uniform(FIRST_OBSTACLE, LAST_OBSTACLE));
        else if (Chance(lattice ? holeShare / LATTICE_HOLE_DIVISOR : holeShare))
            board[i] = NONE;
    }
    std::vector<std::size_t> empty;
    for (std::size_t i = 0; i < size; ++i)
        if (board[i] == EMPTY)
            empty.push_back(i);
    // A small board can end up without one empty square; clearing one leaves room for at least one
    // player with one piece.
    if (empty.empty()) {
        const auto i = static_cast<std::size_t>(Uniform(0, static_cast<std::int32_t>(size) - 1));
        board[i] = EMPTY;
        empty.push_back(i);
    }
    std::shuffle(empty.begin(), empty.end(), random);

    const auto squares = static_cast<std::int32_t>(empty.size());
    map.playerCount = Uniform(1, std::min(MAX_PLAYERS, squares));
    // The division keeps the pieces within the empty squares: 7 squares and 3 players allow at
    // most 7 / 3 = 2 pieces each, 6 in all.
    map.piecesPerPlayer = Uniform(1, std::min(MAX_PIECES, squares / map.playerCount));
    const std::int32_t placed = map.playerCount * map.piecesPerPlayer;

    // The bare board is kept apart, because the targets below are laid out from it and not from
    // the start cells.
    map.startCells = board;
    // Players take the shuffled squares in turn, 1, 2, 3, 1, 2, 3 for three players, so each gets
    // the same number.
    for (std::int32_t k = 0; k < placed; ++k)
        map.startCells[empty[static_cast<std::size_t>(k)]] = static_cast<std::uint8_t>(k % map.playerCount + 1);
    // Some obstacles are written as the digit of a player the map does not have.
    for (std::uint8_t& cell : map.startCells)
        if (cell >= FIRST_OBSTACLE && map.playerCount < MAX_PLAYERS && Chance(0.3))
            cell = static_cast<std::uint8_t>(Uniform(map.playerCount + 1, MAX_PLAYERS));

    // Targets: mostly another player's start squares, as in a real race; else
    // any cells at all, holes included, which nothing forbids.
    map.targetCells.assign(size, NONE);
    for (std::size_t i = 0; i < size; ++i) {
        if (board[i] != NONE)
            map.targetCells[i] = Chance(0.1) ? static_cast<std::uint8_t>(Uniform(FIRST_OBSTACLE, LAST_OBSTACLE))
                                             : EMPTY;
    }
    if (map.playerCount > 1 && Chance(0.8)) {
        for (std::int32_t k = 0; k < placed; ++k) {
            const std::int32_t owner = k % map.playerCount + 1;
            // Each square goes to the player after its owner: with three players, 1's becomes 2's,
            // 2's becomes 3's and 3's becomes 1's.
            map.targetCells[empty[static_cast<std::size_t>(k)]] =
                static_cast<std::uint8_t>(owner % map.playerCount + 1);
        }
    } else {
        // Shuffling the indices of all cells gives every target a cell of its own; the pieces
        // never outnumber them.
        std::vector<std::size_t> cells(size);
        for (std::size_t i = 0; i < size; ++i)
            cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), random);
        for (std::int32_t k = 0; k < placed; ++k)
            map.targetCells[cells[static_cast<std::size_t>(k)]] = static_cast<std::uint8_t>(k % map.playerCount + 1);
    }

    const std::string lineEnd = Chance(0.3) ? "\r\n" : "\n";
    map.text = "Random " + std::to_string(width) + "x" + std::to_string(height) + lineEnd;
    map.text += NumberLine(width, lineEnd);
    map.text += NumberLine(height, lineEnd);
    map.text += NumberLine(map.playerCount, lineEnd);
    map.text += NumberLine(map.piecesPerPlayer, lineEnd);
    map.text += "start" + lineEnd;
    for (std::int32_t y = 0; y < height; ++y)
        map.text += RowLine(map.startCells, y, width, lineEnd);
    map.text += lineEnd;
    for (std::int32_t y = 0; y < height; ++y)
        map.text += RowLine(map.targetCells, y, width, lineEnd);
    if (Chance(0.3))
        map.text += "trailing lines are ignored" + lineEnd;
    return map;
}
