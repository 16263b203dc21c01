#include "app/chatpane.h"
#include "app/cmain.h"
#include "app/commandids.h"
#include "app/commandline.h"
#include "app/panestatusbar.h"
#include "app/tablegame.h"
#include "app/tablehost.h"
#include "dialogs/cinvitesdlg.h"
#include "dialogs/cplayersdlg.h"
#include "maptexts.h"
#include "modaldriver.h"
#include "net/certificate.h"
#include "net/jointarget.h"
#include "net/protocol.h"
#include "net/table.h"
#include "net/tableclient.h"
#include "net/tableserver.h"
#include "platform/resultsfile.h"
#include "testmaps.h"
#include "workfolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

constexpr int WAIT_MS = 5000;

// A window that joins, by its invite, a table of the duel map that a server
// in this process holds, both seats remote; the test plays the other seat.
class TableWindow : public testing::Test {
protected:
    TableWindow()
    {
        folder.Write("map/std.map", DUEL_MAP);
        QString why;
        EXPECT_TRUE(server.Listen(QHostAddress::LocalHost, 0, std::nullopt, why)) << why.toStdString();
        CGame duel;
        LoadText(duel, DUEL_MAP);
        opened = server.Open({duel.Map(), "duel.map", true, {{}, {}}}, why);
        EXPECT_TRUE(opened) << why.toStdString();
        window = std::make_unique<CMain>();
        window->show();
        window->activateWindow();
    }

    // The invite of `seat`, 0 to watch, as another player would send it.
    std::string InviteOf(int seat) const
    {
        Invite invite;
        invite.host = "127.0.0.1";
        invite.port = server.Port();
        invite.table = opened->id.toStdString();
        invite.seat = seat;
        if (seat > 0)
            invite.token = opened->tokens[std::size_t(seat - 1)].second.toStdString();
        return invite.Format();
    }

    // Joins as `tessera URL` does.
    void JoinByCommandLine(int seat)
    {
        const CommandLine line = CommandLine::Parse({QStringLiteral("tessera"), QString::fromStdString(InviteOf(seat))},
                                                    QDir::currentPath());
        ASSERT_TRUE(line.invite);
        window->JoinTable(JoinTarget::FromInvite(*line.invite));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Table() != nullptr && window->Table()->Joined(); }, WAIT_MS));
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window.get();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    CBoardView& Board() const { return window->BoardView(); }
    const Table& Held() const { return *server.Find(opened->id); }
    QString MapPane() const { return window->StatusBar().PaneText(CMain::PANE_MAP); }

    WorkFolder folder;
    TableServer server{ServerLimits{}};
    std::optional<TableServer::Opened> opened;
    std::unique_ptr<CMain> window;
};

// Acts on the next modal dialog of type `Dialog` that opens, as WhenModalOpens does.
template <typename Dialog>
void WhenOpens(std::function<void(Dialog&)> act)
{
    WhenModalOpens([act](QDialog& shown) {
        if (auto* dialog = qobject_cast<Dialog*>(&shown))
            act(*dialog);
        else
            QTimer::singleShot(
                10, [act] { WhenOpens<Dialog>(act); });
    });
}

QRadioButton& Choice(const QDialog& dialog, const std::array<int, 4>& ids, int seat)
{
    return *ControlById<QRadioButton>(dialog, ids[std::size_t(seat - 1)]);
}

// Keeps the invites the next invites dialog lists, read off its fields, and closes it.
void KeepInvitesShown(std::vector<QString>& shown)
{
    WhenOpens<CInvitesDlg>([&shown](CInvitesDlg& invites) {
        for (const QLineEdit* field : invites.findChildren<QLineEdit*>())
            shown.push_back(field->text());
        invites.accept();
    });
}

}  // namespace

// The keys make the window's move, which shows only once the server has
// played it; the other seat's move comes the same way, and the window's own
// record is the server's.
TEST_F(TableWindow, PlaysItsSeatByKeysAndDrawsEveryMoveTheServerPlays)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
    JoinByCommandLine(1);
    EXPECT_EQ(window->Table()->Seat(), 1);
    EXPECT_EQ(MapPane(), QStringLiteral("Small duel"));

    Key(Qt::Key_Right);  // the cursor on a1
    Key(Qt::Key_Space);
    Key(Qt::Key_Down);
    Key(Qt::Key_Right);
    Key(Qt::Key_Return);
    // Before the server's answer the board still waits for this seat: a
    // second move goes out, and the server refuses it, saying why.
    Key(Qt::Key_Up);
    Key(Qt::Key_Space);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().board.Get(1, 1) == 1; }, WAIT_MS));
    ASSERT_TRUE(QTest::qWaitFor([&] { return MapPane() == QStringLiteral("Ход отклонён: сейчас ходит другой игрок"); },
                                WAIT_MS))
        << MapPane().toStdString();
    EXPECT_EQ(Board().board.Get(1, 0), 1);
    EXPECT_EQ(Held().LastEvent(), 3);  // joined, moved, turn
    EXPECT_EQ(Board().currentNumber, 2);
    EXPECT_FALSE(window->Menu().Action(ID_UNDO)->isEnabled());  // the server's move, not to be taken back

    // The other seat: not this window's to play, and played from elsewhere.
    Key(Qt::Key_Space);
    EXPECT_EQ(Board().hasSelection, 0);
    TableClient other;
    other.Join({"127.0.0.1", server.Port(), opened->id, 2, opened->tokens[1].second, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.Connected(); }, WAIT_MS));
    other.Move({5, 3}, {4, 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().board.Get(4, 3) == 2 && Board().currentNumber == 1; }, WAIT_MS));
    EXPECT_EQ(MapPane(), QStringLiteral("Small duel"));  // a move played clears the refusal

    const QString saved = QDir::current().filePath("table.tessera");
    ASSERT_TRUE(window->SaveRecord(saved));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), Held().Record());

    // Gone, the other seat is said to be away, and for how long.
    other.Leave();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return MapPane().startsWith(QStringLiteral("Игрок 2 не на связи 0:0")); }, WAIT_MS))
        << MapPane().toStdString();
    EXPECT_TRUE(MapPane().endsWith(QStringLiteral("из 2:00")));

    // A new game leaves the table: the board is its own again, and the
    // table's game is neither counted nor kept here.
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(window->Table(), nullptr);
    EXPECT_EQ(MapPane(), QStringLiteral("Small duel"));
    EXPECT_EQ(Board().history.Played(), 0U);
    EXPECT_FALSE(QFile::exists(ResultsFile::StandardPath()));
    EXPECT_FALSE(QFile::exists(CMain::UnfinishedPath()));
}

// The chat is off until opened; then lines go both ways, said by seat.
TEST_F(TableWindow, TheChatOpensFromTheMenuAndCarriesLinesBothWays)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
    EXPECT_FALSE(window->Menu().Action(ID_TOGGLE_CHAT)->isEnabled());
    JoinByCommandLine(1);
    EXPECT_TRUE(window->Menu().Action(ID_TOGGLE_CHAT)->isEnabled());
    TableClient other;
    QStringList heard;
    QObject::connect(&other, &TableClient::EventReceived, [&](const QJsonObject& event) {
        if (event.value("type").toString() == QLatin1String(protocol::CHAT))
            heard << event.value("text").toString();
    });
    other.Join({"127.0.0.1", server.Port(), opened->id, 2, opened->tokens[1].second, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.Connected(); }, WAIT_MS));
    const ChatPane& chat = window->Chat();
    EXPECT_FALSE(chat.isVisible());
    const int closedHeight = window->height();

    window->OnCommand(ID_TOGGLE_CHAT);
    ASSERT_TRUE(chat.isVisible());
    EXPECT_TRUE(window->Menu().IsChecked(ID_TOGGLE_CHAT));
    EXPECT_GT(window->height(), closedHeight);
    EXPECT_LE(chat.geometry().bottom(), window->StatusBar().geometry().top());
    chat.Field().setText(QStringLiteral("привет"));
    QTest::keyClick(&chat.Field(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, WAIT_MS));
    EXPECT_EQ(heard, QStringList{QStringLiteral("привет")});
    other.Chat(QStringLiteral("ответ"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return chat.Lines().toPlainText().contains(QStringLiteral("Игрок 2: ответ")); },
                                WAIT_MS));
    EXPECT_TRUE(chat.Lines().toPlainText().startsWith(QStringLiteral("Игрок 1: привет")));

    window->OnCommand(ID_TOGGLE_CHAT);
    EXPECT_FALSE(chat.isVisible());
    EXPECT_EQ(window->height(), closedHeight);

    // Leaving the table closes its chat and the item waits for the next table.
    window->OnCommand(ID_TOGGLE_CHAT);
    ASSERT_TRUE(chat.isVisible());
    window->LeaveTable();
    EXPECT_FALSE(chat.isVisible());
    EXPECT_FALSE(window->Menu().Action(ID_TOGGLE_CHAT)->isEnabled());
    EXPECT_FALSE(window->Menu().IsChecked(ID_TOGGLE_CHAT));
    EXPECT_EQ(window->height(), closedHeight);
}

// A spectator's keys move nothing; the moves of the table still show.
TEST_F(TableWindow, ASpectatorWatchesAndMovesNothing)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WAIT_MS));
    JoinByCommandLine(0);
    TableClient first;
    first.Join({"127.0.0.1", server.Port(), opened->id, 1, opened->tokens[0].second, {}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.Connected(); }, WAIT_MS));
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    EXPECT_EQ(Board().hasSelection, 0);
    first.Move({0, 1}, {0, 2});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Board().board.Get(0, 2) == 1; }, WAIT_MS));
    EXPECT_EQ(Held().Record(), window->Table()->Record());
}

// At a table it joined the window's players are the table's: the dialog opens not.
TEST_F(TableWindow, ThePlayersDialogStaysShutAtATableJoined)
{
    JoinByCommandLine(1);
    bool shown = false;
    WhenModalOpens([&](QDialog& dialog) {
        shown = true;
        dialog.reject();
    });
    window->OnCommand(ID_PLAYERS);
    QTest::qWait(100);
    EXPECT_FALSE(shown);
}

// A window with a two-seat table of its own, this window's player on seat 1.
class HostedTable : public testing::Test {
protected:
    HostedTable()
    {
        folder.Write("map/std.map", DUEL_MAP);
        window = std::make_unique<CMain>();
        window->show();
    }
    // Seat 1's piece from b1 to c2, chosen with the cursor keys as a player would.
    void PlayFirstMoveByKeys()
    {
        CBoardView& board = window->BoardView();
        board.setFocus();
        QTest::keyClick(&board, Qt::Key_Right);
        QTest::keyClick(&board, Qt::Key_Space);
        QTest::keyClick(&board, Qt::Key_Down);
        QTest::keyClick(&board, Qt::Key_Right);
        QTest::keyClick(&board, Qt::Key_Return);
    }
    // Hosts on `address` and waits until the window sits at its seat.
    void Host(const QHostAddress& address = QHostAddress::LocalHost)
    {
        hosted = window->HostTable({{}, {}}, 1, address, why);
        ASSERT_TRUE(hosted) << why.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Table() != nullptr && window->Table()->Joined(); }, WAIT_MS));
    }

    WorkFolder folder;
    std::unique_ptr<CMain> window;
    std::optional<TableHost::Hosted> hosted;
    QString why;  // what a call that failed said
};

// Hosting on loopback: the window plays its seat of the table it serves,
// and a player who joins by the other seat's invite plays the other; once
// the window starts a game of its own, nothing listens any more.
TEST_F(HostedTable, TheWindowPlaysItsSeatAndTheInvitedPlayerTheOther)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    ASSERT_EQ(hosted->invites.size(), 1U);
    EXPECT_EQ(hosted->invites[0].first, 2);
    EXPECT_TRUE(hosted->where.startsWith(QStringLiteral("ws://127.0.0.1:")));
    EXPECT_EQ(window->Table()->Seat(), 1);

    const std::optional<JoinTarget> invited = JoinTarget::FromUrl(hosted->invites[0].second, why);
    ASSERT_TRUE(invited) << why.toStdString();
    TableClient other;
    other.Join(*invited);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.Connected(); }, WAIT_MS));
    CBoardView& board = window->BoardView();
    PlayFirstMoveByKeys();
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.currentNumber == 2; }, WAIT_MS));
    other.Move({5, 3}, {4, 3});
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.board.Get(4, 3) == 2; }, WAIT_MS));
    EXPECT_EQ(window->Host().Server()->Find(hosted->watch.table)->Record(), window->Table()->Record());

    window->StartGame();
    EXPECT_FALSE(window->Host().Hosting());
    EXPECT_EQ(window->Table(), nullptr);
}

// The invites can be shown again while the window hosts, and only then; no
// seat is past its grace, so none is offered to the computer.
TEST_F(HostedTable, ItsInvitesAreOfferedAgainOnlyWhileHosting)
{
    const auto enabled = [&](int command) { return window->Menu().Action(command)->isEnabled(); };
    EXPECT_FALSE(enabled(ID_SHOW_INVITES));
    EXPECT_FALSE(enabled(ID_GIVE_SEAT));
    ASSERT_NO_FATAL_FAILURE(Host());
    EXPECT_TRUE(enabled(ID_SHOW_INVITES));
    EXPECT_FALSE(enabled(ID_GIVE_SEAT));
    ASSERT_TRUE(window->Host().Served());
    EXPECT_EQ(window->Host().Served()->invites, hosted->invites);
    window->StartGame();
    EXPECT_FALSE(enabled(ID_SHOW_INVITES));
    EXPECT_FALSE(window->Host().Served());
}

// The window's table lets a player without an invite take the seat it left
// open, which its invite then no longer opens.
TEST_F(HostedTable, ASeatLeftOpenIsTakenByAClaimAndItsInviteIsVoid)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    JoinTarget free = hosted->watch;
    free.claim = true;
    TableClient claimer;
    int seat = 0;
    QObject::connect(&claimer, &TableClient::StateReceived,
                     [&](const QJsonObject& state) { seat = state["seat"].toInt(); });
    claimer.Join(free);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seat != 0; }, WAIT_MS));
    EXPECT_EQ(seat, 2);

    const std::optional<JoinTarget> invited = JoinTarget::FromUrl(hosted->invites[0].second, why);
    ASSERT_TRUE(invited) << why.toStdString();
    TableClient late;
    QString ended;
    QObject::connect(&late, &TableClient::Ended, [&](const QString& reason) { ended = reason; });
    late.Join(*invited);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ended.isEmpty(); }, WAIT_MS));
    EXPECT_TRUE(ended.contains(QStringLiteral("not the token"))) << ended.toStdString();
}

// Beyond loopback the table is served by TLS with the host's certificate,
// made in the data folder: the window comes in pinning it, and the invites
// carry its fingerprint.
TEST_F(HostedTable, BeyondLoopbackIsServedByTlsWithTheHostsCertificate)
{
    ASSERT_NO_FATAL_FAILURE(Host(QHostAddress::AnyIPv4));
    EXPECT_TRUE(hosted->where.startsWith(QStringLiteral("wss://")));
    const std::optional<Certificate> certificate = Certificate::OfHost(Certificate::HostFolder(), why);
    ASSERT_TRUE(certificate) << why.toStdString();
    ASSERT_EQ(hosted->invites.size(), 1U);
    EXPECT_TRUE(hosted->invites[0].second.endsWith(QStringLiteral("&fp=") + certificate->Fingerprint()))
        << hosted->invites[0].second.toStdString();
    window->LeaveTable();
    EXPECT_FALSE(window->Host().Hosting());
}

// While the window hosts, the Players dialog gives each seat of the table to
// this window's player, a player on another machine or the computer, as the
// game goes on: the computer takes a seat whose player is there, and a seat
// opened to another machine gets a new invite, shown at once, that a new
// player joins by; whoever held a seat before watches.
TEST_F(HostedTable, ThePlayersDialogChangesWhoPlaysEachSeatAsTheGameGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    const std::optional<JoinTarget> invited = JoinTarget::FromUrl(hosted->invites[0].second, why);
    ASSERT_TRUE(invited) << why.toStdString();
    TableClient other;
    other.Join(*invited);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.Connected(); }, WAIT_MS));
    const Table& held = *window->Host().Held();

    // The seat of the player on another machine goes to the computer.
    WhenOpens<CPlayersDlg>([](CPlayersDlg& players) {
        EXPECT_TRUE(Choice(players, CPlayersDlg::IDC_HUMAN, 1).isChecked());
        EXPECT_TRUE(Choice(players, CPlayersDlg::IDC_REMOTE, 2).isChecked());
        EXPECT_EQ(Choice(players, CPlayersDlg::IDC_REMOTE, 2).text(), QStringLiteral("Игрок по сети"));
        for (const int seat : {1, 2, 3, 4})
            EXPECT_EQ(Choice(players, CPlayersDlg::IDC_COMPUTER, seat).isEnabled(), seat <= 2) << seat;
        QTest::mouseClick(&Choice(players, CPlayersDlg::IDC_COMPUTER, 2), Qt::LeftButton);
        QTest::mouseClick(ControlById<QPushButton>(players, IDOK), Qt::LeftButton);
    });
    window->OnCommand(ID_PLAYERS);
    EXPECT_EQ(held.Game().players[1].isComputer, 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->StatusBar().PaneText(CMain::PANE_MAP) == QStringLiteral("Игрок 2 — теперь компьютер"); },
        WAIT_MS));
    EXPECT_FALSE(held.Admits(2, invited->token));
    EXPECT_TRUE(window->Host().Invites().empty());
    EXPECT_EQ(window->Table()->Seat(), 1);

    CBoardView& board = window->BoardView();
    PlayFirstMoveByKeys();
    // The computer answers at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.history.Played() == 2 && board.currentNumber == 1; }, WAIT_MS));

    // This window's player moves to the computer's seat, and its own seat is opened to another machine.
    std::vector<QString> shown;
    WhenOpens<CPlayersDlg>([&](CPlayersDlg& players) {
        EXPECT_TRUE(Choice(players, CPlayersDlg::IDC_COMPUTER, 2).isChecked());
        QTest::mouseClick(&Choice(players, CPlayersDlg::IDC_HUMAN, 2), Qt::LeftButton);
        // One seat is this window's at most: the one it leaves goes to another machine.
        EXPECT_TRUE(Choice(players, CPlayersDlg::IDC_REMOTE, 1).isChecked());
        KeepInvitesShown(shown);
        QTest::mouseClick(ControlById<QPushButton>(players, IDOK), Qt::LeftButton);
    });
    window->OnCommand(ID_PLAYERS);
    ASSERT_EQ(shown.size(), 1U);
    const std::vector<std::pair<int, QString>> invites = window->Host().Invites();
    ASSERT_EQ(invites.size(), 1U);
    EXPECT_EQ(invites[0].first, 1);
    EXPECT_EQ(invites[0].second, shown[0]);
    EXPECT_NE(shown[0], hosted->invites[0].second);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Table()->Joined() && window->Table()->Seat() == 2; }, WAIT_MS));
    EXPECT_EQ(held.Game().players[1].isComputer, 0);
    EXPECT_FALSE(held.Admits(1, hosted->own->token));

    const std::optional<JoinTarget> reopened = JoinTarget::FromUrl(shown[0], why);
    ASSERT_TRUE(reopened) << why.toStdString();
    TableClient newcomer;
    newcomer.Join(*reopened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return newcomer.Connected(); }, WAIT_MS));
    newcomer.Move({1, 1}, {2, 1});
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.currentNumber == 2; }, WAIT_MS));
    EXPECT_EQ(board.board.Get(2, 1), 1);
    // The window plays its new seat, by the mouse as any other.
    std::optional<std::pair<CellPos, CellPos>> move;
    for (int y = 0; y < board.board.height && !move; ++y)
        for (int x = 0; x < board.board.width && !move; ++x)
            for (const CellPos to : {CellPos{x - 1, y}, CellPos{x, y - 1}, CellPos{x - 1, y - 1}}) {
                MoveList reach;
                if (!move && board.board.Get(x, y) == 2 && to.x >= 0 && to.y >= 0 &&
                    board.board.Get(to.x, to.y) == CELL_EMPTY) {
                    board.board.GenerateMoves({x, y}, reach, 1);
                    if (reach.IndexOf(to) >= 0)
                        move = std::pair{CellPos{x, y}, to};
                }
            }
    ASSERT_TRUE(move);
    const int cell = board.sprites.cellWidth;
    for (const CellPos square : {move->first, move->second})
        QTest::mouseClick(&board, Qt::LeftButton, {}, QPoint(square.x * cell + cell / 2, square.y * cell + cell / 2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.Game().history.Played() == 4; }, WAIT_MS));
    EXPECT_EQ(held.Game().history.Moves().back().mover, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return board.history.Played() == 4; }, WAIT_MS));
    EXPECT_EQ(window->Table()->Record(), held.Record());
    EXPECT_NE(held.Record().find("\nseats: human human\n"), std::string::npos) << held.Record();

    // Given to the computer, the window's own seat is only watched from then on.
    WhenOpens<CPlayersDlg>([](CPlayersDlg& players) {
        QTest::mouseClick(&Choice(players, CPlayersDlg::IDC_COMPUTER, 2), Qt::LeftButton);
        QTest::mouseClick(ControlById<QPushButton>(players, IDOK), Qt::LeftButton);
    });
    window->OnCommand(ID_PLAYERS);
    EXPECT_EQ(window->Host().OwnSeat(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Table()->Seat() == 0; }, WAIT_MS));
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_MAP), QStringLiteral("Ваше место отдано, теперь вы зритель"));
    EXPECT_EQ(held.Game().players[1].isComputer, 1);
}

// A seat claimed from the LAN voids its invite: shown again, the invites are
// only those that still take their seats.
TEST_F(HostedTable, TheInvitesShownAgainLeaveOutASeatClaimed)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    const auto shownAgain = [&] {
        std::vector<QString> fields;
        KeepInvitesShown(fields);
        window->OnCommand(ID_SHOW_INVITES);
        return fields;
    };
    EXPECT_EQ(shownAgain(), std::vector<QString>{hosted->invites[0].second});

    JoinTarget free = hosted->watch;
    free.claim = true;
    TableClient claimer;
    claimer.Join(free);
    ASSERT_TRUE(QTest::qWaitFor([&] { return claimer.Connected(); }, WAIT_MS));
    EXPECT_TRUE(shownAgain().empty());
    EXPECT_TRUE(window->Host().Invites().empty());
}
