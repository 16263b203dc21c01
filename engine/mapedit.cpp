/*
 * Makes and changes maps for an editor: fresh ones, painted squares, new sizes and mirrored
 * players. The edits work directly on the cells of both layouts and do not check the piece counts,
 * so a map in progress may still break the rules that Fault checks. Stones and missing squares are
 * written to both layouts together, while starts and targets are written to one each.
 */
#include "mapedit.h"

#include <algorithm>
#include <vector>

namespace {

bool IsPlayer(std::uint8_t code)
{
    return code >= 1 && code <= MAX_PLAYERS;
}

// False for a stone and for no square, the two things that both layouts must share.
bool IsSquare(std::uint8_t code)
{
    return code == CELL_EMPTY || IsPlayer(code);
}

CellPos Image(const GameMap& map, CellPos square, MapSymmetry symmetry)
{
    // Counting from 0, the last column is width - 1: at width 10, column 2 goes to 7. At an odd
    // width the middle column is its own image.
    const CellPos flipped{map.Width() - 1 - square.x, map.Height() - 1 - square.y};
    switch (symmetry) {
    case MapSymmetry::LEFT_RIGHT: return {flipped.x, square.y};
    case MapSymmetry::TOP_BOTTOM: return {square.x, flipped.y};
    // MirrorPlayer splits BOTH into its three images through ImagesOf, so it does not arrive here
    // from there.
    case MapSymmetry::BOTH:
    case MapSymmetry::HALF_TURN: break;
    }
    return flipped;
}

// The order matters: the first image goes to the next player, the second to the one after.
std::vector<MapSymmetry> ImagesOf(MapSymmetry symmetry)
{
    if (symmetry == MapSymmetry::BOTH)
        return {MapSymmetry::LEFT_RIGHT, MapSymmetry::TOP_BOTTOM, MapSymmetry::HALF_TURN};
    return {symmetry};
}

void Clear(CellGrid& layout, std::uint8_t player)
{
    std::replace(layout.cells.begin(), layout.cells.end(), player, CELL_EMPTY);
}

}  // namespace

GameMap EmptyMap(std::int32_t width, std::int32_t height, std::int32_t players, std::int32_t pieces)
{
    GameMap map;
    map.name.clear();
    map.playerCount = players;
    map.piecesPerPlayer = pieces;
    map.Resize(width, height);
    // Resize leaves each square as none, so both layouts have to be filled to become a board.
    std::fill(map.start.cells.begin(), map.start.cells.end(), CELL_EMPTY);
    std::fill(map.target.cells.begin(), map.target.cells.end(), CELL_EMPTY);
    return map;
}

void PaintSquare(GameMap& map, CellPos square, MapBrush brush)
{
    const auto [x, y] = square;
    const auto player = static_cast<std::uint8_t>(brush.player);
    switch (brush.kind) {
    case MapBrush::EMPTY:
        map.start.Set(x, y, CELL_EMPTY);
        map.target.Set(x, y, CELL_EMPTY);
        return;
    case MapBrush::NO_SQUARE:
        map.start.Set(x, y, CELL_NONE);
        map.target.Set(x, y, CELL_NONE);
        return;
    case MapBrush::STONE:
        map.start.Set(x, y, STONE_CODE);
        map.target.Set(x, y, STONE_CODE);
        return;
    case MapBrush::START:
        map.start.Set(x, y, player);
        // A stone or a missing square in the other layout gives way to an empty one; a player's
        // target there stays.
        if (!IsSquare(map.target.Get(x, y)))
            map.target.Set(x, y, CELL_EMPTY);
        return;
    case MapBrush::TARGET:
        map.target.Set(x, y, player);
        if (!IsSquare(map.start.Get(x, y)))
            map.start.Set(x, y, CELL_EMPTY);
        return;
    }
}

GameMap ResizedMap(const GameMap& map, std::int32_t width, std::int32_t height)
{
    // The counts are carried over even when pieces are cut off, so Fault then reports the
    // difference.
    GameMap resized = EmptyMap(width, height, map.playerCount, map.piecesPerPlayer);
    resized.name = map.name;
    for (std::int32_t y = 0; y < std::min(height, map.Height()); ++y) {
        for (std::int32_t x = 0; x < std::min(width, map.Width()); ++x) {
            resized.start.Set(x, y, map.start.Get(x, y));
            resized.target.Set(x, y, map.target.Get(x, y));
        }
    }
    return resized;
}

void MirrorPlayer(GameMap& map, std::int32_t source, MapSymmetry symmetry)
{
    const std::vector<MapSymmetry> images = ImagesOf(symmetry);
    const GameMap original = map;
    const auto from = static_cast<std::uint8_t>(source);
    // The bound stops before the turn comes back to the source: with 2 players, BOTH gives just
    // the left–right image.
    for (std::size_t i = 0; i < images.size() && std::int32_t(i) + 1 < map.playerCount; ++i) {
        // Wraps round after the last player: with 4 players and source 3, the images go to 4, 1
        // and 2.
        const auto to = static_cast<std::uint8_t>((source - 1 + std::int32_t(i) + 1) % map.playerCount + 1);
        Clear(map.start, to);
        Clear(map.target, to);
        for (std::int32_t y = 0; y < map.Height(); ++y) {
            for (std::int32_t x = 0; x < map.Width(); ++x) {
                const CellPos image = Image(map, {x, y}, images[i]);
                if (original.start.Get(x, y) == from && map.start.Get(image.x, image.y) == CELL_EMPTY)
                    map.start.Set(image.x, image.y, to);
                // A target also needs a board square in the start layout, which matters when the
                // two layouts differ in shape there.
                if (original.target.Get(x, y) == from && map.target.Get(image.x, image.y) == CELL_EMPTY &&
                    IsSquare(map.start.Get(image.x, image.y)))
                    map.target.Set(image.x, image.y, to);
            }
        }
    }
}
