#include "movehistorylist.h"

#include "session/gamerecord.h"
#include "view/narration.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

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
    setAccessibleName(tr("История ходов"));
    // Both come after the press has made the line current.
    connect(
        this, &QListWidget::itemClicked, this, [this](QListWidgetItem* line) { Choose(row(line)); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* line) { Choose(row(line)); });
}

void MoveHistoryList::Choose(int line)
{
    if (line < 0)
        return;
    onChoose(static_cast<std::size_t>(line) + 1);
    // Where the game went, which is not the line chosen when it could not go back so far.
    if (followed != nullptr)
        Follow(*followed);
}

void MoveHistoryList::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        Choose(currentRow());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// The list view tells screen readers that its current line has the focus;
// while the list follows the game without the keyboard focus that would pull
// the reader off the board.
void MoveHistoryList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (hasFocus())
        QListWidget::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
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
