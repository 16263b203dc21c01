#pragma once

#include "engine/cgame.h"
#include "platform/recordlimit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A game kept as text, "tessera-game 1": UTF-8 lines with the map embedded
// whole, the players, the tie-break generator's seed and every move with where
// it left the generator. README.md describes the format.
//
//   std::string text = WriteGameRecord(game);
//   std::string error;
//   if (!ReadGameRecord(text, game, error)) ... error names the line at fault
//
// Reading plays every move again through the rules on a staged game and
// takes it over only when all of it reads, so a refused record leaves the
// game exactly as it was. The game read has its whole history: its moves can
// be taken back and played again, and the computer goes on with the draws
// the game would have made. A strong computer's memory of the game lives in
// its search: StrongSearch::Recall builds it again from the history.

inline constexpr std::string_view GAME_RECORD_FIRST_LINE = "tessera-game 1";

// The game as it stands: its moves up to its position (moves taken back are
// left out), the seats as each player's kind and computer level give them.
std::string WriteGameRecord(const CGame& game);
// On refusal, false with `error` saying why ("line 12: ..."), the game untouched.
// The game keeps its display options and its own map path when the record gives none.
bool ReadGameRecord(std::string_view text, CGame& into, std::string& error);

// A move as the record's move lines begin: "2: c3-g5".
std::string MoveText(const MoveRecord& move);
// A move's two ends, "c3-g5".
std::string MoveEnds(const MoveRecord& move);
// The squares a move passed, from its origin: "g7-e5-c3" for two jumps, the
// path the game shows for it. `after` is the board just after the move; a
// move the board no longer fits reads as its two ends.
std::string MovePathText(const CellGrid& after, const MoveRecord& move, std::int32_t diagonalMoves);
