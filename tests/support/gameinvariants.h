#pragma once

#include "engine/cgame.h"

#include <string>
#include <string_view>

// Checks of the rules the engine relies on. Each returns a description of the
// first rule that is broken, or an empty string when all hold.

// A map that loaded: sizes and storage within the limits, counts equal, a
// fresh game whose players match the board, and the path kept.
std::string CheckLoadedGame(const CGame& game, std::string_view path);

// During play: every grid sound, every cell a known code, and each player's
// piece records holding exactly the squares of the board with its number.
std::string CheckPiecesAgree(const CGame& game);

// The path of a listed move, built on the board as it stood before the move:
// the destination at the head, the origin at the tail, and between them one
// step, or a chain of `depth` jumps each over one piece onto an empty square,
// diagonal only when diagonal jumps are allowed.
std::string CheckPath(const CellGrid& before, CellPos origin, CellPos to, std::int32_t depth, const Path& path,
                      bool diagonal);
