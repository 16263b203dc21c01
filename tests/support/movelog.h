#pragma once

#include "engine/cgame.h"

#include <vector>

struct Played {
    CellPos from, to;
    friend bool operator==(const Played&, const Played&) = default;
};

// A game that remembers the moves it shows: a square emptied, then a piece drawn.
class MoveLog : public CGame {
public:
    std::vector<Played> played;
    void ShowCell(CellPos square, std::int32_t kind, std::int32_t, std::int32_t) override
    {
        if (kind == KIND_EMPTY)
            from = square;
        else if (kind == KIND_PIECE)
            played.push_back({from, square});
    }

private:
    CellPos from;
};
