#include "dialogs/chostgamedlg.h"
#include "dialogs/cinvitesdlg.h"
#include "dialogs/cjoingamedlg.h"
#include "engine/seatkinds.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Seat = CHostGameDlg::Seat;

// Picks row `row` of a seat's list as a player does.
void Choose(QComboBox& choice, int row)
{
    choice.setCurrentIndex(row);
    emit choice.activated(row);
}

}  // namespace

// This window plays the first seat unless told otherwise, and one seat at most.
TEST(HostGameDialog, GivesEachSeatItsKindAndThisWindowOneAtMost)
{
    CHostGameDlg dialog(nullptr, QStringLiteral("Small duel"), true, 3);
    EXPECT_EQ(dialog.Seats(), (std::vector<Seat>{{Seat::Kind::OWN, 0}, {}, {}}));
    Choose(dialog.ChoiceOf(2), 0);
    const int strongRow = 2 + int(COMPUTER_LEVEL_COUNT) - 1;
    Choose(dialog.ChoiceOf(1), strongRow);
    EXPECT_EQ(
        dialog.Seats(),
        (std::vector<Seat>{{}, {Seat::Kind::COMPUTER, SeatChoiceOf(SeatId::STRONG).level}, {Seat::Kind::OWN, 0}}));
}

TEST(InvitesDialog, CopiesEachInvite)
{
    CInvitesDlg dialog(
        nullptr, QStringLiteral("ws://127.0.0.1:1"),
        {{2, QStringLiteral("tessera://h:1/t?seat=2&token=a")}, {3, QStringLiteral("tessera://h:1/t?seat=3&token=b")}});
    dialog.show();
    QList<QPushButton*> copies;  // in the order of the seats
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Копировать"))
            copies.append(button);
    ASSERT_EQ(copies.size(), 2);
    QPushButton* second = copies[1];
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog.InviteField(1).text());
}

// A table chosen from the list fills the field; joining needs something in it.
TEST(JoinGameDialog, TakesATableFoundOrOneTyped)
{
    CJoinGameDlg dialog;
    QPushButton* join = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(join->isEnabled());
    dialog.AddTable(QStringLiteral("A"), QStringLiteral("tessera://10.0.0.2:4000/a"));
    dialog.AddTable(QStringLiteral("B"), QStringLiteral("tessera://10.0.0.3:4000/b"));
    dialog.AddTable(QStringLiteral("A again"), QStringLiteral("tessera://10.0.0.2:4000/a"));
    ASSERT_EQ(dialog.Tables().count(), 2);
    dialog.Tables().setCurrentRow(1);
    EXPECT_EQ(dialog.Link(), QStringLiteral("tessera://10.0.0.2:4000/a"));
    EXPECT_TRUE(join->isEnabled());
    dialog.RemoveTable(QStringLiteral("tessera://10.0.0.3:4000/b"));
    EXPECT_EQ(dialog.Tables().count(), 1);
    dialog.LinkField().setText(QStringLiteral("  host:5000/t  "));
    EXPECT_EQ(dialog.Link(), QStringLiteral("host:5000/t"));
}

// A free seat is offered only for a table of the list that has one; typing an address watches.
TEST(JoinGameDialog, OffersAFreeSeatOfATableFoundWithOne)
{
    CJoinGameDlg dialog;
    dialog.AddTable(QStringLiteral("full"), QStringLiteral("tessera://10.0.0.2:4000/a"), false);
    dialog.AddTable(QStringLiteral("open"), QStringLiteral("tessera://10.0.0.3:4000/b"), true);
    EXPECT_FALSE(dialog.ClaimSeat());
    dialog.Tables().setCurrentRow(1);
    EXPECT_TRUE(dialog.ClaimSeat());
    dialog.ClaimBox().setChecked(false);
    EXPECT_FALSE(dialog.ClaimSeat());
    dialog.Tables().setCurrentRow(0);
    EXPECT_FALSE(dialog.ClaimBox().isEnabled());
    dialog.Tables().setCurrentRow(1);
    EXPECT_TRUE(dialog.ClaimSeat());
    QTest::keyClicks(&dialog.LinkField(), QStringLiteral("x"));
    EXPECT_FALSE(dialog.ClaimSeat());
}
