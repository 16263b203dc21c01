/*
 * Builds a form with one choice list per seat and turns the chosen rows back into a list of seats.
 * The first row of a list stands for this window, and the rows after it mirror SEAT_CHOICES in
 * order, so the constructor that fills the lists and Seats, which reads them, must agree on that
 * offset. Chosen runs when the user picks a row and keeps this window's row in one list at most.
 */
#include "chostgamedlg.h"

#include "engine/seatkinds.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int OWN_ROW = 0;
// The table's rows start one below OWN_ROW, so this holds only while the value of SeatId::HUMAN is
// its index in SEAT_CHOICES.
constexpr int REMOTE_ROW = OWN_ROW + 1 + int(SeatId::HUMAN);

}  // namespace

CHostGameDlg::CHostGameDlg(QWidget* parent, const QString& mapName, bool diagonal, int seats) : QDialog(parent)
{
    setWindowTitle(tr("Создать сетевую игру"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Поле:"), new QLabel(mapName, this));
    form->addRow(tr("Ходы по диагонали:"), new QLabel(diagonal ? tr("да") : tr("нет"), this));
    for (int j = 0; j < seats; ++j) {
        auto* choice = new QComboBox(this);
        choice->addItem(tr("Этот игрок"));
        // Then the table's seats in order: a person's, played over the network, and the levels.
        for (const SeatChoice& seat : SEAT_CHOICES)
            choice->addItem(seat.kind == SEAT_COMPUTER
                                ? tr("Компьютер: %1").arg(QCoreApplication::translate("CommandMenu", seat.menuText))
                                : tr("Игрок по сети"));
        choice->setCurrentIndex(j == 0 ? OWN_ROW : REMOTE_ROW);
        // QComboBox emits activated only for the user's own choice, so the setCurrentIndex calls
        // here and in Chosen do not run Chosen again.
        connect(choice, &QComboBox::activated, this, [this, j] { Chosen(j); });
        choices.push_back(choice);
        form->addRow(tr("Игрок %1:").arg(j + 1), choice);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Создать"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// This window plays one seat at most: choosing it for one gives the one before to a remote player.
void CHostGameDlg::Chosen(int index)
{
    if (choices[std::size_t(index)]->currentIndex() != OWN_ROW)
        return;
    for (std::size_t j = 0; j < choices.size(); ++j)
        if (int(j) != index && choices[j]->currentIndex() == OWN_ROW)
            choices[j]->setCurrentIndex(REMOTE_ROW);
}

std::vector<CHostGameDlg::Seat> CHostGameDlg::Seats() const
{
    std::vector<Seat> seats;
    for (const QComboBox* choice : choices) {
        const int row = choice->currentIndex();
        if (row == OWN_ROW) {
            seats.push_back({Seat::Kind::OWN, 0});
            continue;
        }
        // Undoes the offset of this window's row: row 1 is entry 0 of the table, row 2 entry 1.
        const SeatChoice& seat = SEAT_CHOICES[std::size_t(row - OWN_ROW - 1)];
        if (seat.kind == SEAT_COMPUTER)
            seats.push_back({Seat::Kind::COMPUTER, seat.level});
        else
            seats.push_back({Seat::Kind::REMOTE, 0});
    }
    return seats;
}
