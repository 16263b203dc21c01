#pragma once

#include <QDialog>

#include <cstdint>
#include <string>
#include <vector>

class QComboBox;

// Sets up a network game on the map and diagonal setting in play: for each
// seat, whether this window's player plays it, a player on another machine,
// or the computer at one of its levels. At most one seat is this window's.
class CHostGameDlg : public QDialog {
    Q_OBJECT

public:
    struct Seat {
        enum class Kind { OWN, REMOTE, COMPUTER };
        Kind kind = Kind::REMOTE;
        std::int32_t level = 0;  // of a computer seat
        bool operator==(const Seat&) const = default;
    };

    // `mapName` as the status bar shows it; the first seat is this window's, the others remote.
    CHostGameDlg(QWidget* parent, const QString& mapName, bool diagonal, int seats);

    std::vector<Seat> Seats() const;
    // The choice list of seat `index`: this window, then the rows of
    // SEAT_CHOICES, a person's as a player on another machine and the
    // computer's levels in menu order.
    QComboBox& ChoiceOf(int index) const { return *choices[std::size_t(index)]; }

private:
    void Chosen(int index);

    std::vector<QComboBox*> choices;
};
