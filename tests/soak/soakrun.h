#pragma once

#include "checkinggame.h"
#include "mapgenerator.h"
#include "scratchfile.h"

#include <cstdint>
#include <string>
#include <vector>

struct SoakFigures {
    std::int64_t games = 0;
    std::int64_t moves = 0;
    std::int64_t wins = 0;
    std::int64_t blocked = 0;  // games that ended with the mover unable to move
    std::int64_t refusedLoads = 0;
    std::int32_t longestChain = 0;  // jumps in the longest move played
};

// Self-play on random maps, with humans clicking random legal moves and the
// computer searching. After every move: the board changed by exactly that
// move, which was in the mover's list; the pieces agree with the board; the
// path of the move is sound; the turn passed or the mover won. Now and then a
// broken map is loaded in mid-game and must leave the game exactly as it was.
// Every computer move must be the one that the rules' search picks, with the
// same number of random tie-break draws.
class SoakRun {
public:
    explicit SoakRun(std::uint32_t seed);

    // Plays one game on a new map of that size, at most `moveLimit` moves.
    // Empty on success, else what went wrong, with the map text.
    std::string PlayGame(std::int32_t width, std::int32_t height, std::int32_t moveLimit);

    const SoakFigures& Figures() const { return figures; }

private:
    struct Reach {
        std::int32_t piece = 0;
        CellPos to;
        std::int32_t depth = 0;
    };

    std::string PlayMove(CheckingGame& game, bool& over);
    std::string CheckKindChange(CheckingGame& game);
    std::string CheckRefusedLoad(CheckingGame& game, const GeneratedMap& map);
    std::string ClickMove(CheckingGame& game, const std::vector<Reach>& reach);
    std::string ComputerMove(CheckingGame& game, const CellGrid& before, PieceSlot& expected, bool& moved);
    std::string CheckResult(CheckingGame& game, const CellGrid& before,
                            const std::vector<std::vector<CellPos>>& piecesBefore, std::int8_t mover,
                            const std::vector<Reach>& reach, const PieceSlot* expected);
    std::string ListMoves(CheckingGame& game, std::vector<Reach>& reach);

    MapGenerator generator;
    ScratchFile mapFile{"tessera-soak"};
    ScratchFile refusedFile{"tessera-soak-refused"};
    SoakFigures figures;
};
