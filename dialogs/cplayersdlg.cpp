#include "cplayersdlg.h"

#include "dialoglog.h"
#include "engine/seatkinds.h"
#include "resources/imageids.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace {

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

}  // namespace

CPlayersDlg::CPlayersDlg(QWidget* parent) : TemplateDialog(parent, tr("Игроки"), 162, 130, CloseBox::Shown)
{
    AddButton(IDOK, tr("OK"), 25, 100, 50, 14);
    AddButton(IDCANCEL, tr("Отмена"), 87, 100, 50, 14);
    for (int player = 0; player < 4; ++player)
        AddPlayerGroup(player);
    for (const PlayerPlace& place : PLACES)
        AddPicture(0, place.pictureId, place.pictureLeft, place.pictureTop);
}

void CPlayersDlg::AddPlayerGroup(int player)
{
    const PlayerPlace& place = PLACES[std::size_t(player)];
    QGroupBox* frame = AddFrame(QString(), place.frameLeft, place.frameTop, FRAME_WIDTH, FRAME_HEIGHT);
    // The frame shows no title; a screen reader names the seat from it as its
    // buttons take the focus: they lie inside it, so it lets their clicks through.
    frame->setAccessibleName(tr("Игрок %1").arg(player + 1));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    const int radioLeft = place.frameLeft + RADIO_INSET;
    const int radioTop = place.radioTop;
    auto* human = Place(new QRadioButton(tr("Человек"), frame), IDC_HUMAN[player], radioLeft, radioTop, HUMAN_WIDTH,
                        RADIO_HEIGHT);
    auto* computer = Place(new QRadioButton(tr("Компьютер"), frame), IDC_COMPUTER[player], radioLeft,
                           radioTop + COMPUTER_BELOW_HUMAN, COMPUTER_WIDTH, RADIO_HEIGHT);
    // Placed in the dialog's units, at the same spot inside the frame.
    for (QRadioButton* button : {human, computer})
        button->move(button->pos() - frame->pos());
    groups[player] = new QButtonGroup(this);
    groups[player]->addButton(human, KIND_HUMAN);
    groups[player]->addButton(computer, KIND_COMPUTER);
}

void CPlayersDlg::DoDataExchange(bool save)
{
    for (int player = 0; player < 4; ++player) {
        if (save) {
            kinds[player] = groups[player]->checkedId();
            const std::string_view kind = SeatChoiceOf(SeatIdOf(kinds[player], LEVEL_SIMPLE)).kindWord;
            qCDebug(lcDialogs, "players: player %d %.*s", player + 1, int(kind.size()), kind.data());
        } else if (QAbstractButton* button = groups[player]->button(kinds[player])) {
            button->setChecked(true);
        }
    }
}
