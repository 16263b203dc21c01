#pragma once

#include "engine/cgame.h"

#include <string>
#include <string_view>
#include <vector>

// A game whose display hooks check what the engine asks to show: squares on
// the board, known looks, the mover's number, no negative delay, pane 0 only.
// The first wrong request is kept in `fault`, every square shown in `shown`.
class CheckingGame : public CGame {
public:
    struct Shown {
        CellPos square;
        std::int32_t kind = 0;
        std::int32_t value = 0;
        std::int32_t delay = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    std::string fault;
    std::vector<Shown> shown;

    void ShowCell(CellPos square, std::int32_t kind, std::int32_t value, std::int32_t delay) override;
    void ShowStatus(std::int32_t pane, std::string_view text) override;
};
