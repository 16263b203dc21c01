#pragma once

#include "engine/cgame.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A deep copy of every field of a game, taken to prove that an operation
// changed nothing: two snapshots compare equal exactly when the games held the
// same values, the same player records and the same move list.
struct GameSnapshot {
    struct Grid {
        std::vector<std::uint8_t> cells;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::int32_t diagonal = 0;
        friend bool operator==(const Grid&, const Grid&) = default;
    };
    struct Slot {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t index = 0;
        friend bool operator==(const Slot&, const Slot&) = default;
    };
    struct Search {
        const CGame* game = nullptr;
        const Player* player = nullptr;
        std::int32_t pieceCount = 0;
        std::int32_t depth = 0;
        std::int32_t remaining = 0;
        friend bool operator==(const Search&, const Search&) = default;
    };
    struct PlayerState {
        std::vector<Slot> pieces;
        std::vector<Slot> targets;
        Search search;
        const CGame* game = nullptr;
        std::int8_t number = 0;
        std::int32_t pieceCount = 0;
        CellPos targetCenter;
        std::int32_t isComputer = 0;
        friend bool operator==(const PlayerState&, const PlayerState&) = default;
    };
    struct Node {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t depth = 0;
        friend bool operator==(const Node&, const Node&) = default;
    };

    Grid board;
    Grid startLayout;
    Grid targetLayout;
    const Player* playersAddress = nullptr;
    std::int32_t playerTotal = 0;
    std::vector<PlayerState> players;
    const Player* currentPlayer = nullptr;
    std::int32_t hasSelection = 0;
    CellPos selectedPos;
    CellPos movesOrigin;
    std::vector<Node> moves;
    std::int32_t movesCursor = -1;  // position of the cursor from the head, -1 when empty
    std::int32_t playerCount = 0;
    std::int32_t piecesPerPlayer = 0;
    std::array<std::int32_t, 4> playerKinds{};
    std::int32_t showHints = 0;
    std::int32_t diagonalMoves = 0;
    std::int32_t showPath = 0;
    std::int32_t showLastMove = 0;
    std::int32_t showTargets = 0;
    std::string mapName;
    std::string mapPath;
    std::int8_t currentNumber = 0;
    std::int32_t active = 0;

    static GameSnapshot Take(const CGame& game);
    // The same into this snapshot, keeping the storage it has: the fuzzer takes
    // one after every map it gives, and this way that costs no memory.
    void Retake(const CGame& game);

    // The name of the first field in which the two differ; empty when equal.
    std::string FirstDifference(const GameSnapshot& other) const;

    friend bool operator==(const GameSnapshot&, const GameSnapshot&) = default;
};
