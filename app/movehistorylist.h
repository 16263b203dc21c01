#pragma once

#include <QListWidget>
#include <cstddef>
#include <functional>

class GameHistory;
struct MoveRecord;

// The game's moves beside the board, one line a move numbered from 1, those
// taken back as well; the line of the last move played is selected. Choosing
// a line asks for the position just after that move.
class MoveHistoryList : public QListWidget {
public:
    using Chooser = std::function<void(std::size_t played)>;

    MoveHistoryList(QWidget* parent, Chooser choose);

    // Shows the moves of `history`, changing only the lines that differ.
    void Follow(const GameHistory& history);
    // Wide enough for the longest line a board can give, with its scroll bar.
    int PreferredWidth() const;

    static QString MoveText(std::size_t number, const MoveRecord& record);

private:
    Chooser onChoose;
    const GameHistory* followed = nullptr;  // the history shown, of a game that outlives the list
};
