/*
 * Builds a form whose rows follow the question asked. Width and height are there in both cases;
 * the name, players and pieces fields are made for a new map alone and stay null otherwise, so
 * check the mode before reading them.
 */
#include "mapsizedialog.h"

#include "engine/gamemap.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace {

constexpr int MIN_PLAYERS = 2;
// The fewest players on the largest board get half its squares each; the width and height chosen
// in the form do not narrow this bound.
constexpr int MOST_PIECES = MAX_BOARD_WIDTH * MAX_BOARD_HEIGHT / MIN_PLAYERS;
constexpr int DEFAULT_SIZE = 8;
constexpr int DEFAULT_PIECES = 9;

QSpinBox* Number(int from, int to, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    // The range goes first, because setValue clamps to the range in force, 0 to 99 on a new box.
    box->setRange(from, to);
    box->setValue(value);
    return box;
}

}  // namespace

MapSizeDialog::MapSizeDialog(Asks asks, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(asks == Asks::NEW_MAP ? tr("Новое поле") : tr("Размер поля"));
    auto* form = new QFormLayout(this);
    if (asks == Asks::NEW_MAP) {
        name = new QLineEdit(this);
        name->setMaxLength(MAP_NAME_MAX);
        form->addRow(tr("Название:"), name);
    }
    width = Number(MIN_BOARD_WIDTH, MAX_BOARD_WIDTH, DEFAULT_SIZE, this);
    form->addRow(tr("Ширина:"), width);
    height = Number(MIN_BOARD_HEIGHT, MAX_BOARD_HEIGHT, DEFAULT_SIZE, this);
    form->addRow(tr("Высота:"), height);
    if (asks == Asks::NEW_MAP) {
        players = Number(MIN_PLAYERS, MAX_PLAYERS, MIN_PLAYERS, this);
        form->addRow(tr("Игроков:"), players);
        pieces = Number(1, MOST_PIECES, DEFAULT_PIECES, this);
        form->addRow(tr("Фишек у каждого:"), pieces);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
