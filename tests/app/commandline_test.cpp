/*
 * Feeds argument lists to CommandLine::Parse, with the program name first and a start folder
 * second, and checks the parsed result. One argument can become either a file or an invite, and
 * the tests check that the other stays empty. Accepted input is checked through the returned
 * fields. Refused input ends the process instead of returning, so those cases run as death tests
 * that check the exit code and the message.
 */
#include "app/commandline.h"

#include <QDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QString GAME = QStringLiteral("tessera");
// Relative names resolve against this folder, not the test's working directory:
// "../saved/game.tessera" climbs from games to /home/player/saved/game.tessera.
const QString START = QStringLiteral("/home/player/games");
const std::string TOKEN = "0123456789abcdef0123456789abcdef";

// A desktop hands over a file as a path or as a file: URL, percent-encoded.
TEST(CommandLine, TakesAFileByPathOrByFileUrl)
{
    // Percent escapes are decoded only in the URL rows, as UTF-8. The scheme matches in either
    // case, and "file:relative.map", having no slashes, still joins the start folder.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("duel.map"), START + QStringLiteral("/duel.map")},
        {QStringLiteral("../saved/game.tessera"), QStringLiteral("/home/player/saved/game.tessera")},
        {QStringLiteral("/tmp/a b.tessera"), QStringLiteral("/tmp/a b.tessera")},
        {QStringLiteral("file:///tmp/a%20b.tessera"), QStringLiteral("/tmp/a b.tessera")},
        {QStringLiteral("FILE:///tmp/%D0%B8%D0%B3%D1%80%D0%B0.map"), QStringLiteral("/tmp/игра.map")},
        {QStringLiteral("file:relative.map"), START + QStringLiteral("/relative.map")},
    };
    for (const auto& [given, file] : cases) {
        const CommandLine line = CommandLine::Parse({GAME, given}, START);
        EXPECT_EQ(line.file, file) << given.toStdString();
        EXPECT_FALSE(line.invite) << given.toStdString();
    }
    EXPECT_TRUE(CommandLine::Parse({GAME, QStringLiteral("file:///tmp/x.TESSERA")}, START).IsRecord());
    // An empty argument must stay an empty file name, not resolve to the start folder itself.
    EXPECT_TRUE(CommandLine::Parse({GAME, QString()}, START).file.isEmpty());
}

TEST(CommandLine, TakesAnInvitationToATableAsOne)
{
    // The brackets keep the colons of an IPv6 host apart from the port's colon; the parsed host
    // drops them.
    const CommandLine seat = CommandLine::Parse(
        {GAME, QString::fromStdString("tessera://[fe80::2]:7420/%D0%A1%D1%82%D0%BE%D0%BB?seat=3&token=" + TOKEN)},
        START);
    // A failed ASSERT leaves the test here, before the lines below dereference invite.
    ASSERT_TRUE(seat.invite);
    EXPECT_TRUE(seat.file.isEmpty());
    EXPECT_EQ(seat.invite->host, "fe80::2");
    EXPECT_EQ(seat.invite->table, "Стол");
    EXPECT_EQ(seat.invite->seat, 3);
    EXPECT_EQ(seat.invite->token, TOKEN);
    // With neither seat nor token in the query, the invitation is for a spectator.
    const CommandLine watch = CommandLine::Parse({GAME, QStringLiteral("TESSERA://host.local:7420/t1")}, START);
    ASSERT_TRUE(watch.invite);
    EXPECT_TRUE(watch.invite->IsSpectator());
}

// A malformed invitation is no file to look for: the terminal says what is wrong with it.
TEST(CommandLineDeathTest, RefusesAMalformedInvitationWithItsReason)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        {QStringLiteral("tessera://user@host:7420/t1"), "names no usable host"},
        {QStringLiteral("tessera://host/t1"), "no port"},
        {QStringLiteral("tessera:host:7420/t1"), "not a tessera:// invite"},
        {QStringLiteral("tessera://host:7420/t1?seat=1"), "seat without its token"},
        {QStringLiteral("tessera://host:7420/t1?seat=1&token=x%00"), "token is not"},
        {QStringLiteral("tessera://host:7420/") + QString(2000, QLatin1Char('a')), "too long"},
    };
    // Parse exits, so each case runs in a child process. The reason is used as a regular
    // expression on its stderr, where ".*" skips the wording in between.
    for (const auto& [given, reason] : cases)
        EXPECT_EXIT(CommandLine::Parse({GAME, given}, START), testing::ExitedWithCode(CommandLine::EXIT_USAGE),
                    "tessera: the .*" + reason)
            << given.toStdString();
}

// --edit opens the editor on a map, or on a new one with no file; a record or
// an invitation is no map to edit.
TEST(CommandLineDeathTest, EditTakesAMapOrNothing)
{
    const CommandLine map = CommandLine::Parse({GAME, QStringLiteral("--edit"), QStringLiteral("duel.map")}, START);
    EXPECT_TRUE(map.edit);
    EXPECT_EQ(map.file, START + QStringLiteral("/duel.map"));
    const CommandLine fresh = CommandLine::Parse({GAME, QStringLiteral("--edit")}, START);
    EXPECT_TRUE(fresh.edit);
    EXPECT_TRUE(fresh.file.isEmpty());
    EXPECT_FALSE(CommandLine::Parse({GAME, QStringLiteral("duel.map")}, START).edit);
    // No such file is written here, so the refusal rests on the name's ending.
    EXPECT_EXIT(CommandLine::Parse({GAME, QStringLiteral("--edit"), QStringLiteral("g.tessera")}, START),
                testing::ExitedWithCode(CommandLine::EXIT_USAGE), "tessera: --edit takes a map, not a game record");
    EXPECT_EXIT(CommandLine::Parse({GAME, QStringLiteral("--edit"), QStringLiteral("tessera://host:7420/t1")}, START),
                testing::ExitedWithCode(CommandLine::EXIT_USAGE), "tessera: --edit takes a map, not an invitation");
}

}  // namespace
