#pragma once

#include "engine/cgame.h"

#include <string>
#include <string_view>

// A game whose display hooks check what the engine asks to show: squares on
// the board, known looks, the mover's number, no negative delay, pane 0 only.
// The first wrong request is kept in `fault`.
class WatchedGame : public CGame {
public:
    std::string fault;

    void ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay) override;
    void ShowStatus(std::int32_t pane, std::string_view text) override;
};
