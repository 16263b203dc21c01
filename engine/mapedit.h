#pragma once

#include "gamemap.h"

#include <cstdint>

// A map as its author changes it, square by square and whole. The start and
// the target layout keep one shape: a square of the board is a square in both.

// The piece of no player that the editor paints: never moves, can be jumped over.
inline constexpr std::uint8_t STONE_CODE = 5;

// What a square is painted as. START and TARGET name a player from 1.
struct MapBrush {
    enum Kind : std::int32_t { EMPTY, NO_SQUARE, STONE, START, TARGET };
    Kind kind = EMPTY;
    std::int32_t player = 0;
    friend bool operator==(const MapBrush&, const MapBrush&) = default;
};

// The board's symmetries by which one player's squares are copied to the others.
enum class MapSymmetry : std::int32_t { LEFT_RIGHT, TOP_BOTTOM, BOTH, HALF_TURN };

// A fresh map of empty squares, no pieces placed.
GameMap EmptyMap(std::int32_t width, std::int32_t height, std::int32_t players, std::int32_t pieces);

// Paints one square inside the map: an empty square clears a start and a
// target; no square and a stone take both layouts; a start or a target keeps
// the other layout's player and makes the square one of the board.
void PaintSquare(GameMap& map, CellPos square, MapBrush brush);

// The map at a new size, each square that fits where it was and new squares
// empty; a start or a target cut off is gone.
GameMap ResizedMap(const GameMap& map, std::int32_t width, std::int32_t height);

// Gives the players after `source`, in turn, the images of the source's starts
// and targets: left–right, top–bottom and half turn give one image to the next
// player, both gives the three images to the next three. Each of those players
// loses its own starts and targets first; an image on another player's start
// or target, a stone or no square is left out, so the checks show it.
void MirrorPlayer(GameMap& map, std::int32_t source, MapSymmetry symmetry);
