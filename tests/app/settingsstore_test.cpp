/*
 * Checks that remembered settings survive a save and a load, and that absent, damaged or
 * out-of-range stored values fall back to the defaults. Some tests go only through SettingsStore;
 * others go past it and put raw bytes or a single key into the configuration file before loading.
 * Changed() supplies a set that differs from the defaults, so a value that silently reverts makes
 * the comparison fail. The fixture's WorkFolder has to exist before any store is used, since the
 * file is looked for under its settings path.
 */
#include "app/settingsstore.h"
#include "workfolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Every value away from its default.
RememberedSettings Changed()
{
    RememberedSettings changed;
    changed.skin = 3;
    changed.showHints = 0;
    changed.showPath = 1;
    changed.showLastMove = 1;
    changed.showTargets = 1;
    changed.diagonalMoves = 0;
    changed.playerKinds = {1, 0, 0, 1};
    // The bytes after the backslash are above 0x7f and do not form valid UTF-8, so the round trip
    // also shows that a path is kept byte for byte and not passed through a lossy text conversion.
    changed.mapPath = "map\\\xcf\xee\xeb\xe5.map";
    changed.computerLevel = "strong";
    changed.sound = 1;
    return changed;
}

class Settings : public testing::Test {
protected:
    WorkFolder folder;
    // Spelled out here and not asked of the store, so a store that began to use another place
    // would fail these tests.
    QString File() const { return folder.SettingsPath() + "/tessera/tessera.conf"; }
    // The length comes from the view, so zero bytes inside the text reach the file too. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    void WriteFile(std::string_view bytes) const
    {
        QDir().mkpath(folder.SettingsPath() + "/tessera");
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

}  // namespace

TEST_F(Settings, AFreshFolderGivesTheDefaultsAndReadingWritesNothing)
{
    // Comparing with a default-made object would still pass if a default changed, so the literal
    // values are pinned one by one below.
    EXPECT_EQ(SettingsStore().Load(), RememberedSettings());
    EXPECT_FALSE(QFile::exists(File()));
    const RememberedSettings defaults;
    EXPECT_EQ(defaults.skin, 1);
    EXPECT_EQ(defaults.showHints, 1);
    EXPECT_EQ(defaults.showPath, 0);
    EXPECT_EQ(defaults.showLastMove, 0);
    EXPECT_EQ(defaults.showTargets, 0);
    EXPECT_EQ(defaults.diagonalMoves, 1);
    EXPECT_EQ(defaults.playerKinds, (std::array<std::int32_t, 4>{0, 1, 1, 1}));
    EXPECT_EQ(defaults.mapPath, "map\\std.map");
    EXPECT_EQ(defaults.computerLevel, "simple");
    EXPECT_EQ(defaults.sound, 0);
}

TEST_F(Settings, WhatIsSavedIsReadBack)
{
    SettingsStore().Save(Changed());
    EXPECT_TRUE(QFile::exists(File()));
    // A second store object does the reading, so nothing held in a member of the first can stand
    // in for what was saved.
    EXPECT_EQ(SettingsStore().Load(), Changed());
}

// A seat's kind is kept under the word of its row in the table of seats.
TEST_F(Settings, EachSeatKindIsKeptUnderItsWord)
{
    for (const SeatChoice& seat : SEAT_CHOICES) {
        SCOPED_TRACE(std::string(seat.kindWord));
        RememberedSettings all;
        all.playerKinds.fill(seat.kind);
        SettingsStore().Save(all);
        const RememberedSettings defaults;
        const QSettings written(File(), QSettings::IniFormat);
        for (std::size_t j = 0; j < all.playerKinds.size(); ++j) {
            // The key is checked only where the kind differs from the seat's default. For kind 0
            // the defaults 0, 1, 1, 1 leave players/2 to players/4 to look at, for kind 1 only
            // players/1. Seats in the file count from 1, hence j + 1.
            if (defaults.playerKinds[j] == seat.kind)
                continue;
            EXPECT_EQ(written.value(QStringLiteral("players/%1").arg(j + 1)).toString().toStdString(), seat.kindWord)
                << j;
        }
        EXPECT_EQ(SettingsStore().Load().playerKinds, all.playerKinds);
    }
}

TEST_F(Settings, ValuesTheGameCouldNotHaveWrittenReadAsTheirDefaults)
{
    const RememberedSettings defaults;
    struct Case {
        const char* key;
        const char* value;
        std::function<void(RememberedSettings&)> reset;  // back to the default: the one value expected to change
    };
    // The rejected values sit close to good ones: skin 3 from Changed() is accepted while 4 is
    // not. The digit 0 for game/diagonalMoves must read as the default 1, which shows that plain
    // numbers do not pass for the stored words.
    const Case cases[] = {
        {"board/skin", "4", [&](RememberedSettings& r) { r.skin = defaults.skin; }},
        {"board/skin", "-1", [&](RememberedSettings& r) { r.skin = defaults.skin; }},
        {"board/skin", "two", [&](RememberedSettings& r) { r.skin = defaults.skin; }},
        {"board/hints", "1", [&](RememberedSettings& r) { r.showHints = defaults.showHints; }},
        {"board/path", "yes", [&](RememberedSettings& r) { r.showPath = defaults.showPath; }},
        {"board/lastMove", "", [&](RememberedSettings& r) { r.showLastMove = defaults.showLastMove; }},
        {"board/targets", "@Invalid()", [&](RememberedSettings& r) { r.showTargets = defaults.showTargets; }},
        {"game/diagonalMoves", "0", [&](RememberedSettings& r) { r.diagonalMoves = defaults.diagonalMoves; }},
        {"players/1", "alien", [&](RememberedSettings& r) { r.playerKinds[0] = defaults.playerKinds[0]; }},
        {"players/4", "0", [&](RememberedSettings& r) { r.playerKinds[3] = defaults.playerKinds[3]; }},
        {"game/map", "", [&](RememberedSettings& r) { r.mapPath = defaults.mapPath; }},
        {"computer/level", "", [&](RememberedSettings& r) { r.computerLevel = defaults.computerLevel; }},
        {"game/sound", "on", [&](RememberedSettings& r) { r.sound = defaults.sound; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Starting from a full good file lets the comparison show two things at once: the bad
        // value falls back, and its neighbours keep what was saved.
        SettingsStore().Save(Changed());
        {
            // The inner block destroys this QSettings object, which writes its pending change out
            // before the store loads.
            QSettings settings(QSettings::NativeFormat, QSettings::UserScope, SettingsStore::ORGANISATION,
                               SettingsStore::APPLICATION);
            settings.setValue(c.key, QString::fromLatin1(c.value));
        }
        RememberedSettings expected = Changed();
        c.reset(expected);
        EXPECT_EQ(SettingsStore().Load(), expected);
    }
}

TEST_F(Settings, ABrokenOrForeignFileGivesTheDefaults)
{
    // The first entry needs its explicit length of 15, since a view made from the bare literal
    // would end at the leading zero byte. The second holds a skin that would be valid, under a
    // section header that is never closed.
    const std::string_view files[] = {
        std::string_view("\x00\x01\xff\xfe[[[\n=\n\x00skin", 15),
        "[board\nskin=3\n",
        "<?xml version=\"1.0\"?><settings><skin>3</skin></settings>",
        "\xef\xbb\xbf[board]\r\nskin=purple\r\nhints=on\r\n[players]\r\n1=\r\n",
        "[General]\nsize=@Size(1 2)\n[players]\n1=@Variant(\\0\\0\\0\\x7f\\0\\0\\0)\n",
    };
    for (std::string_view bytes : files) {
        SCOPED_TRACE(std::string(bytes));
        WriteFile(bytes);
        EXPECT_EQ(SettingsStore().Load(), RememberedSettings());
    }
}

TEST_F(Settings, AFolderWhereTheFileShouldBeIsNoFile)
{
    // With a directory at the file's own path the file can be neither read nor written. Save must
    // get through that quietly, and the load after it still gives the defaults.
    QDir().mkpath(File());
    EXPECT_EQ(SettingsStore().Load(), RememberedSettings());
    SettingsStore().Save(Changed());
    EXPECT_EQ(SettingsStore().Load(), RememberedSettings());
}
