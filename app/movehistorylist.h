#pragma once

#include <QListWidget>
#include <cstddef>
#include <functional>

class GameHistory;
struct MoveRecord;

// The game's moves beside the board, one line a move numbered from 1, those
// taken back as well; the line of the last move played is selected. The
// arrows only browse the lines; Return, Enter, a click or a double click
// chooses one, asking for the position just after that move.
class MoveHistoryList : public QListWidget {
    Q_OBJECT

public:
    using Chooser = std::function<void(std::size_t played)>;

    MoveHistoryList(QWidget* parent, Chooser choose);

    // Shows the moves of `history`, changing only the lines that differ.
    void Follow(const GameHistory& history);
    // Wide enough for the longest line a board can give, with its scroll bar.
    int PreferredWidth() const;

    static QString MoveText(std::size_t number, const MoveRecord& record);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void Choose(int line);

    Chooser onChoose;
    const GameHistory* followed = nullptr;  // the history shown, of a game that outlives the list
};
