/*
 * Several writers share one settings file here, and each must leave the others' changes alone. The
 * first test changes the file through a separate QSettings between two saves, the second lets two
 * open windows take turns.
 */
#include "app/cmain.h"
#include "app/commandids.h"
#include "app/settingsstore.h"
#include "maptexts.h"
#include "workfolder.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <memory>

namespace {

class SharedSettings : public testing::Test {
protected:
    SharedSettings()
    {
        folder.Write("map/std.map", NARROW_MAP);
        folder.Write("map/duel.map", DUEL_MAP);
    }

    // The change reaches the file when the local QSettings is destroyed on return.
    static void WriteBehindOurBack(const char* key, const QVariant& value)
    {
        QSettings other(QSettings::NativeFormat, QSettings::UserScope, SettingsStore::ORGANISATION,
                        SettingsStore::APPLICATION);
        other.setValue(key, value);
    }

    WorkFolder folder;
};

}  // namespace

TEST_F(SharedSettings, ASaveWritesOnlyWhatChangedOverTheFileAsItIsNow)
{
    const RememberedSettings before = SettingsStore().Load();
    SettingsStore().Save(before);
    WriteBehindOurBack("board/hints", false);
    WriteBehindOurBack("players/2", QStringLiteral("human"));
    RememberedSettings after = before;
    after.showPath = 1;
    after.mapPath = "map\\duel.map";
    // Only showPath and mapPath differ between the two arguments. The hints stay off in the file
    // although after.showHints is still 1.
    SettingsStore().Save(after, before);
    RememberedSettings expected = after;
    expected.showHints = 0;
    expected.playerKinds[1] = 0;
    EXPECT_EQ(SettingsStore().Load(), expected);
}

TEST_F(SharedSettings, TwoWindowsOnOneFolderKeepEachOthersChanges)
{
    auto first = std::make_unique<CMain>();
    auto second = std::make_unique<CMain>();
    first->OnCommand(ID_TOGGLE_HINTS);
    second->OnCommand(ID_TOGGLE_PATH);
    // This window has not seen the other one switch the path on, so its save must not put its own
    // old showPath back.
    first->OnCommand(ID_LEVEL_STRONG);
    second->OnCommand(ID_SKIN_FIRST + 3);
    first->OnCommand(ID_TOGGLE_TARGETS);

    RememberedSettings expected;
    expected.showHints = 0;
    expected.showPath = 1;
    expected.computerLevel = "strong";
    expected.skin = 3;
    expected.showTargets = 1;
    EXPECT_EQ(SettingsStore().Load(), expected);

    const auto third = std::make_unique<CMain>();
    EXPECT_EQ(third->BoardView().settings.showHints, 0);
    EXPECT_EQ(third->BoardView().settings.showPath, 1);
    EXPECT_EQ(third->BoardView().sprites.skinIndex, 3);
    EXPECT_EQ(third->LevelKey(), "strong");
}
