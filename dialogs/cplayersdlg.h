#pragma once

#include "templatedialog.h"

#include "engine/gamesettings.h"

#include <array>
#include <cstdint>

class QButtonGroup;

// Chooses for each of the four players whether a human or the computer plays.
// At a table this window hosts each seat of the table has a third choice, a
// player on another machine, and "human" is this window's player, who plays
// one seat at most; the seats the table does not have are shown disabled.
class CPlayersDlg : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int IDD = 140;
    static constexpr int KIND_HUMAN = SEAT_HUMAN;
    static constexpr int KIND_COMPUTER = SEAT_COMPUTER;
    static constexpr int KIND_REMOTE = 2;  // only at a table hosted
    // The first button of each player's group, human; players 1 to 4 in order.
    static constexpr std::array<int, 4> IDC_HUMAN = {1005, 1006, 1007, 1008};
    static constexpr std::array<int, 4> IDC_COMPUTER = {1002, 1003, 1004, 1009};
    static constexpr std::array<int, 4> IDC_REMOTE = {1010, 1011, 1012, 1013};

    // `tableSeats`: the seats of the table this window hosts; 0 for a game of its own.
    explicit CPlayersDlg(QWidget* parent = nullptr, int tableSeats = 0);

    // Kinds of players 1 to 4: the position of the chosen button in each group.
    std::array<std::int32_t, 4> kinds = {KIND_HUMAN, KIND_COMPUTER, KIND_COMPUTER, KIND_COMPUTER};

protected:
    void DoDataExchange(bool save) override;

private:
    void AddPlayerGroup(int player, int below);
    // This window's player takes `player`'s seat: the one held before goes to a player on another machine.
    void OwnSeatChosen(int player);

    std::array<QButtonGroup*, 4> groups{};
    bool hosting;
};
