/*
 * Lays out a frame of radio buttons for each of four players, human or computer, with a remote
 * choice added when hosting, and carries the choices to and from `kinds`. The KIND values are the
 * button ids of each group, so DoDataExchange can copy an id straight across. When hosting, the
 * frames are one row taller, and whatever lies below them has to move by the same amount. Hosting
 * also allows one human seat at most, which OwnSeatChosen keeps.
 */
#include "cplayersdlg.h"

#include "dialoglog.h"
#include "engine/seatkinds.h"
#include "resources/imageids.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QRadioButton>

#include <vector>

namespace {

// Positions are in the dialog's units and hold for the layout without the remote row; frameTop
// also tells whether a place is in the bottom row and so moves when hosting.
struct PlayerPlace {
    int frameLeft;
    int frameTop;
    int radioTop;  // the human button; the computer button is 13 units lower
    int pictureId;
    int pictureLeft;
    int pictureTop;
};

// Player 1 top left, 2 top right, 3 bottom left, 4 bottom right.
constexpr std::array<PlayerPlace, 4> PLACES = {{
    {7, 7, 16, ImageIds::DIGITS[0], 64, 13},
    {85, 7, 16, ImageIds::DIGITS[1], 137, 13},
    {7, 48, 58, ImageIds::DIGITS[2], 63, 55},
    {85, 48, 58, ImageIds::DIGITS[3], 139, 55},
}};

constexpr int FRAME_WIDTH = 70;
constexpr int FRAME_HEIGHT = 37;
constexpr int RADIO_INSET = 6;
constexpr int COMPUTER_BELOW_HUMAN = 13;
constexpr int RADIO_HEIGHT = 10;
constexpr int HUMAN_WIDTH = 45;
constexpr int COMPUTER_WIDTH = 55;
// Reaches to 2 units from the frame's right edge: 70 - 6 - 2 = 62.
constexpr int REMOTE_WIDTH = FRAME_WIDTH - RADIO_INSET - 2;
// At a table hosted each frame grows by the third choice, and what lies below it moves down as much.
constexpr int REMOTE_ROW = COMPUTER_BELOW_HUMAN;
constexpr int WIDTH = 162;
constexpr int HEIGHT = 130;
constexpr int BUTTONS_TOP = 100;
constexpr int BOTTOM_ROW_TOP = 48;

}  // namespace

// A `tableSeats` of 0 means no hosting. Otherwise both rows of frames grow by 13 units, so the
// height becomes 130 + 26 = 156 and the buttons move from 100 to 126.
CPlayersDlg::CPlayersDlg(QWidget* parent, int tableSeats)
    : TemplateDialog(parent, tr("Игроки"), WIDTH, HEIGHT + (tableSeats > 0 ? 2 * REMOTE_ROW : 0), CloseBox::Shown),
      hosting(tableSeats > 0)
{
    const int grown = hosting ? REMOTE_ROW : 0;
    AddButton(IDOK, tr("OK"), 25, BUTTONS_TOP + 2 * grown, 50, 14);
    AddButton(IDCANCEL, tr("Отмена"), 87, BUTTONS_TOP + 2 * grown, 50, 14);
    for (int player = 0; player < 4; ++player) {
        // Only the bottom frames move, by the growth of the row above them: from 48 to 61, clear
        // of the top frames, which then end at 7 + 50 = 57.
        const int below = PLACES[std::size_t(player)].frameTop >= BOTTOM_ROW_TOP ? grown : 0;
        AddPlayerGroup(player, below);
        // The buttons' parent is their frame, so this turns a whole seat on or off: at a table of
        // two seats, players 3 and 4 are disabled.
        groups[player]->button(KIND_HUMAN)->parentWidget()->setEnabled(!hosting || player < tableSeats);
    }
    for (const PlayerPlace& place : PLACES)
        AddPicture(0, place.pictureId, place.pictureLeft,
                   place.pictureTop + (place.frameTop >= BOTTOM_ROW_TOP ? grown : 0));
}

void CPlayersDlg::AddPlayerGroup(int player, int below)
{
    const PlayerPlace& place = PLACES[std::size_t(player)];
    QGroupBox* frame = AddFrame(QString(), place.frameLeft, place.frameTop + below, FRAME_WIDTH,
                                FRAME_HEIGHT + (hosting ? REMOTE_ROW : 0));
    // The frame shows no title; a screen reader names the seat from it as its
    // buttons take the focus: they lie inside it, so it lets their clicks through.
    frame->setAccessibleName(tr("Игрок %1").arg(player + 1));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    const int radioLeft = place.frameLeft + RADIO_INSET;
    const int radioTop = place.radioTop + below;
    auto* human = Place(new QRadioButton(tr("Человек"), frame), IDC_HUMAN[player], radioLeft, radioTop, HUMAN_WIDTH,
                        RADIO_HEIGHT);
    auto* computer = Place(new QRadioButton(tr("Компьютер"), frame), IDC_COMPUTER[player], radioLeft,
                           radioTop + COMPUTER_BELOW_HUMAN, COMPUTER_WIDTH, RADIO_HEIGHT);
    // A button group is exclusive by default, so checking one kind unchecks the others of that
    // player; the other setters here rely on it.
    groups[player] = new QButtonGroup(this);
    groups[player]->addButton(human, KIND_HUMAN);
    groups[player]->addButton(computer, KIND_COMPUTER);
    std::vector<QRadioButton*> buttons{human, computer};
    if (hosting) {
        // The Host dialog's words for the same choice.
        auto* remote = Place(new QRadioButton(QCoreApplication::translate("CHostGameDlg", "Игрок по сети"), frame),
                             IDC_REMOTE[player], radioLeft, radioTop + COMPUTER_BELOW_HUMAN + REMOTE_ROW, REMOTE_WIDTH,
                             RADIO_HEIGHT);
        groups[player]->addButton(remote, KIND_REMOTE);
        buttons.push_back(remote);
        // toggled also follows setChecked, so kinds loaded by DoDataExchange obey the rule as
        // well: if players 1 and 2 are both human, checking player 2 turns player 1 remote.
        connect(human, &QRadioButton::toggled, this, [this, player](bool on) {
            if (on)
                OwnSeatChosen(player);
        });
    }
    // Placed in the dialog's units, at the same spot inside the frame.
    for (QRadioButton* button : buttons)
        button->move(button->pos() - frame->pos());
}

void CPlayersDlg::OwnSeatChosen(int player)
{
    // Checking the remote button unchecks the human one, whose toggled(false) the handler ignores,
    // so this does not call itself again.
    for (int other = 0; other < 4; ++other)
        if (other != player && groups[other]->checkedId() == KIND_HUMAN)
            groups[other]->button(KIND_REMOTE)->setChecked(true);
}

void CPlayersDlg::DoDataExchange(bool save)
{
    for (int player = 0; player < 4; ++player) {
        if (save) {
            kinds[player] = groups[player]->checkedId();
            const SeatChoice& seat =
                SeatChoiceOf(SeatIdOf(kinds[player] == KIND_REMOTE ? SEAT_HUMAN : kinds[player], LEVEL_SIMPLE));
            const std::string_view kind = kinds[player] == KIND_REMOTE ? seat.tableWord : seat.kindWord;
            qCDebug(lcDialogs, "players: player %d %.*s", player + 1, int(kind.size()), kind.data());
        } else if (QAbstractButton* button = groups[player]->button(kinds[player])) {
            button->setChecked(true);
        }
    }
}
