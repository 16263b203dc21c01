/*
 * Checks how CPlayersDlg turns the kinds of four players into radio buttons and back. A test sets
 * kinds, opens the dialog through RunModal, clicks inside the callback and compares kinds once
 * exec() has returned; Choice and Shown translate between a player's kind and the buttons. The
 * first tests use the game's own dialog with two choices a player. The last ones pass a number of
 * seats to the constructor, which adds a third choice for a player on another machine.
 */
#include "dialogs/cplayersdlg.h"
#include "modaldriver.h"

#include <QAccessible>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Kinds = std::array<std::int32_t, 4>;

// Any kind but KIND_HUMAN leads to the computer's button, so KIND_REMOTE must not be passed; the
// tests of a hosted table look that button up by its own id. The player counts from 0 to 3.
QRadioButton* Choice(const QDialog& dialog, int player, std::int32_t kind)
{
    const auto& ids = kind == CPlayersDlg::KIND_HUMAN ? CPlayersDlg::IDC_HUMAN : CPlayersDlg::IDC_COMPUTER;
    return ControlById<QRadioButton>(dialog, ids[player]);
}

Kinds Shown(const QDialog& dialog)
{
    Kinds shown{};
    for (int player = 0; player < 4; ++player) {
        // Exactly one of the two must be checked. This holds for the game's own dialog; at a
        // hosted table a remote seat has neither checked.
        EXPECT_NE(Choice(dialog, player, 0)->isChecked(), Choice(dialog, player, 1)->isChecked());
        shown[player] = Choice(dialog, player, CPlayersDlg::KIND_COMPUTER)->isChecked() ? 1 : 0;
    }
    return shown;
}

// Runs the dialog with `kinds`, lets `act` change and close it; returns the result.
int RunModal(CPlayersDlg& dialog, const std::function<void(QDialog&)>& act)
{
    // Has to come before exec(), which blocks until act has closed the dialog.
    WhenModalOpens(act);
    return dialog.exec();
}

}  // namespace

class PlayersDialogKinds : public testing::TestWithParam<Kinds> {};

TEST_P(PlayersDialogKinds, OpensWithEachGroupOnItsKindAndHandsBackTheFlippedChoice)
{
    CPlayersDlg dialog;
    dialog.kinds = GetParam();
    // Filled inside the callback and compared after the dialog closes: {0, 1, 1, 1} becomes {1, 0,
    // 0, 0}.
    Kinds flipped{};
    const int result = RunModal(dialog, [&](QDialog& shown) {
        EXPECT_EQ(Shown(shown), GetParam());
        for (int player = 0; player < 4; ++player) {
            flipped[player] = 1 - GetParam()[player];
            QTest::mouseClick(Choice(shown, player, flipped[player]), Qt::LeftButton);
        }
        QTest::mouseClick(ControlById<QPushButton>(shown, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.kinds, flipped);
}

// Several humans are allowed here, up to all four; the limit of one seat holds at a hosted table.
INSTANTIATE_TEST_SUITE_P(Kinds, PlayersDialogKinds,
                         testing::Values(Kinds{0, 1, 1, 1}, Kinds{1, 0, 1, 0}, Kinds{0, 0, 0, 0}));

TEST(PlayersDialog, ANewDialogHoldsOneHumanAndThreeComputers)
{
    EXPECT_EQ(CPlayersDlg().kinds, (Kinds{0, 1, 1, 1}));
}

// One way to close the dialog, with the result exec() must return for it. That result also decides
// whether the changed choice is expected back.
struct CloseWay {
    const char* name;
    std::function<void(QDialog&)> close;
    int result;
};

class PlayersDialogClosing : public testing::TestWithParam<CloseWay> {};

TEST_P(PlayersDialogClosing, OnlyConfirmingReadsTheChoices)
{
    CPlayersDlg dialog;
    const int result = RunModal(dialog, [](QDialog& shown) {
        // Player 0 starts as a human, so this click is a real change that a rejected dialog has to
        // drop.
        QTest::mouseClick(Choice(shown, 0, CPlayersDlg::KIND_COMPUTER), Qt::LeftButton);
        GetParam().close(shown);
    });
    EXPECT_EQ(result, GetParam().result);
    const std::int32_t firstKind = GetParam().result == QDialog::Accepted ? 1 : 0;
    EXPECT_EQ(dialog.kinds, (Kinds{firstKind, 1, 1, 1}));
}

// Return is sent to a radio button and not to OK, to show that it confirms from within the
// choices. That button is already checked, so the key leaves the kinds as they are.
INSTANTIATE_TEST_SUITE_P(
    Ways, PlayersDialogClosing,
    testing::Values(
        CloseWay{"Cancel", [](QDialog& d) { QTest::mouseClick(ControlById<QPushButton>(d, IDCANCEL), Qt::LeftButton); },
                 QDialog::Rejected},
        CloseWay{"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        CloseWay{"CloseBox", [](QDialog& d) { d.close(); }, QDialog::Rejected},
        CloseWay{"Return", [](QDialog& d) { QTest::keyClick(Choice(d, 1, 1), Qt::Key_Return); }, QDialog::Accepted}),
    [](const auto& test) { return std::string(test.param.name); });

// A screen reader tells the four "Человек" apart by the seat's group around the button.
TEST(PlayersDialog, EachSeatsChoicesLieInAGroupNamedForTheSeat)
{
    CPlayersDlg dialog;
    for (int player = 0; player < 4; ++player) {
        for (std::int32_t kind : {CPlayersDlg::KIND_HUMAN, CPlayersDlg::KIND_COMPUTER}) {
            // The dialog need not be shown: the accessible tree is built from the widgets
            // themselves.
            const QAccessibleInterface* group =
                QAccessible::queryAccessibleInterface(Choice(dialog, player, kind))->parent();
            // The lines below use the pointer, so a missing group has to end the test here.
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->role(), QAccessible::Grouping);
            EXPECT_EQ(group->text(QAccessible::Name), QStringLiteral("Игрок %1").arg(player + 1));
        }
    }
}

TEST(PlayersDialog, TabsFromTheButtonsThroughThePlayersInOrder)
{
    CPlayersDlg dialog;
    // The ids are not in rising order, 1005 coming before 1002, so the focus chain is what is
    // compared, not the numbering.
    const std::vector<QString> expected = {"1", "2", "1005", "1002", "1006", "1003", "1007", "1004", "1008", "1009"};
    EXPECT_EQ(TabOrder(dialog), expected);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Игроки"));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

// At a table hosted a seat is also a player's on another machine; this
// window's player takes one seat at most, chosen by the mouse or by the keys,
// and the seats the table lacks take no choice.
TEST(PlayersDialog, AtAHostedTableThisPlayerTakesOneSeatAtMost)
{
    struct Way {
        const char* name;
        std::function<void(QDialog&)> chooseSecondSeat;
    };
    // Both ways must end in the same kinds, so that the rule does not depend on the input used.
    const Way ways[] = {
        {"mouse",
         [](QDialog& d) {
             QTest::mouseClick(ControlById<QRadioButton>(d, CPlayersDlg::IDC_HUMAN[1]), Qt::LeftButton);
         }},
        {"keys",
         [](QDialog& d) {
             auto* computer = ControlById<QRadioButton>(d, CPlayersDlg::IDC_COMPUTER[1]);
             d.activateWindow();
             // Keys need an active window. A failure leaves only this lambda; the caller still
             // clicks OK, so exec() returns.
             ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
             computer->setFocus();
             // Seat 1 starts on the computer, and Up moves the choice to the button before it, the
             // human one.
             QTest::keyClick(computer, Qt::Key_Up);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Three seats of four: the last group stays in the dialog but takes no choice.
        CPlayersDlg dialog(nullptr, 3);
        dialog.kinds = {CPlayersDlg::KIND_HUMAN, CPlayersDlg::KIND_COMPUTER, CPlayersDlg::KIND_REMOTE,
                        CPlayersDlg::KIND_COMPUTER};
        const int result = RunModal(dialog, [&](QDialog& shown) {
            EXPECT_EQ(ControlById<QRadioButton>(shown, CPlayersDlg::IDC_REMOTE[0])->text(),
                      QStringLiteral("Игрок по сети"));
            EXPECT_TRUE(ControlById<QRadioButton>(shown, CPlayersDlg::IDC_REMOTE[2])->isChecked());
            EXPECT_FALSE(ControlById<QRadioButton>(shown, CPlayersDlg::IDC_HUMAN[3])->isEnabled());
            way.chooseSecondSeat(shown);
            QTest::mouseClick(ControlById<QPushButton>(shown, IDOK), Qt::LeftButton);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // Taking seat 1 turns seat 0, this player's until then, over to a remote player. Seat 2
        // stays remote, and the unused seat 3 hands back the kind it was given.
        EXPECT_EQ(dialog.kinds, (Kinds{CPlayersDlg::KIND_REMOTE, CPlayersDlg::KIND_HUMAN, CPlayersDlg::KIND_REMOTE,
                                       CPlayersDlg::KIND_COMPUTER}));
    }
}

// Hosting, the dialog grows by the third choice of each seat; the game's own keeps its size.
TEST(PlayersDialog, AtAHostedTableGrowsByARowOfChoicesASeat)
{
    // Neither dialog is shown, so the sizes compared are those set on construction.
    const CPlayersDlg own;
    const CPlayersDlg hosting(nullptr, 2);
    EXPECT_EQ(hosting.width(), own.width());
    EXPECT_GT(hosting.height(), own.height());
    // The game's own dialog does not create the third button at all, rather than hiding it, so the
    // search by name finds nothing.
    EXPECT_EQ(own.findChild<QRadioButton*>(TemplateDialog::ControlName(CPlayersDlg::IDC_REMOTE[0])), nullptr);
    // The bottom frames' choices stay below the top frames' third one.
    EXPECT_LT(ControlById<QRadioButton>(hosting, CPlayersDlg::IDC_REMOTE[0])->mapTo(&hosting, QPoint()).y(),
              ControlById<QRadioButton>(hosting, CPlayersDlg::IDC_HUMAN[2])->mapTo(&hosting, QPoint()).y());
}
