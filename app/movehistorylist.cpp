#include "movehistorylist.h"

#include "engine/gamerecord.h"
#include "view/narration.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The widest line: a four-digit move number, the last column and the highest row.
constexpr std::size_t WIDEST_NUMBER = 9999;
constexpr std::int32_t LAST_COLUMN = MAX_BOARD_WIDTH - 1;
constexpr std::int32_t LAST_ROW = MAX_BOARD_HEIGHT - 1;
constexpr int TEXT_PADDING_PX = 12;

}  // namespace

MoveHistoryList::MoveHistoryList(QWidget* parent, Chooser choose) : QListWidget(parent), onChoose(std::move(choose))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        onChoose(static_cast<std::size_t>(row) + 1);
        // The click selects its line after this; where the game went is shown once it has.
        QTimer::singleShot(0, this, [this] {
            if (followed != nullptr)
                Follow(*followed);
        });
    });
}

QString MoveHistoryList::MoveText(std::size_t number, const MoveRecord& record)
{
    return QStringLiteral("%1. ").arg(number) + QString::fromStdString(::MoveText(record));
}

void MoveHistoryList::Follow(const GameHistory& history)
{
    followed = &history;
    const QSignalBlocker quiet(this);
    const int total = static_cast<int>(history.Moves().size());
    for (int row = 0; row < total; ++row) {
        const MoveRecord& move = history.Moves()[static_cast<std::size_t>(row)];
        const QString text = MoveText(static_cast<std::size_t>(row) + 1, move);
        if (row == count())
            addItem(text);
        else if (item(row)->text() != text)
            item(row)->setText(text);
        // A screen reader reads the line in words, whose move it was and how it was made.
        item(row)->setData(Qt::AccessibleTextRole, Narration::MoveLine(static_cast<std::size_t>(row) + 1, move));
    }
    while (count() > total)
        delete takeItem(count() - 1);
    const int current = static_cast<int>(history.Played()) - 1;
    setCurrentRow(current);
    if (current < 0)
        clearSelection();
    else
        scrollToItem(item(current));
}

int MoveHistoryList::PreferredWidth() const
{
    MoveRecord widest;
    widest.from = widest.to = {LAST_COLUMN, LAST_ROW};
    widest.mover = MAX_PLAYERS;
    const int text = fontMetrics().horizontalAdvance(MoveText(WIDEST_NUMBER, widest));
    return text + TEXT_PADDING_PX + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}
