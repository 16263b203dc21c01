#include "heldtopermissions.h"
#include "platform/usermaps.h"
#include "workfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The own maps' folder is made by the first save, listed in name order
// without other files, and a save that cannot be made says why and leaves
// the old file whole.
TEST(UserMaps, SavesIntoTheDataFolderAndListsOnlyMapFiles)
{
    const WorkFolder folder;
    const QString maps = folder.DataPath() + "/tessera/maps";
    EXPECT_EQ(UserMaps::Folder(), maps);
    EXPECT_TRUE(UserMaps::Names().isEmpty());
    QString why;
    ASSERT_TRUE(UserMaps::Write(maps + "/b.map", "second\r\n", why)) << why.toStdString();
    ASSERT_TRUE(UserMaps::Write(maps + "/A.map", "first\r\n", why)) << why.toStdString();
    ASSERT_TRUE(UserMaps::Write(maps + "/notes.txt", "not a map\r\n", why)) << why.toStdString();
    EXPECT_EQ(UserMaps::Names(), QStringList({"A.map", "b.map"}));
    EXPECT_EQ(UserMaps::PathOf("b.map"), QFile::encodeName(maps + "/b.map").toStdString());
    EXPECT_EQ(ReadBytes(maps + "/b.map"), "second\r\n");

    const HeldToPermissions held;
    if (!held.Held())
        GTEST_SKIP() << "root that cannot set aside its capabilities writes anywhere";
    ASSERT_TRUE(QFile(maps + "/b.map").setPermissions(QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile(maps).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_FALSE(UserMaps::Write(maps + "/b.map", "third\r\n", why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(ReadBytes(maps + "/b.map"), "second\r\n");
    EXPECT_FALSE(UserMaps::Write(maps + "/deeper/c.map", "x\r\n", why));
    EXPECT_FALSE(why.isEmpty());
    ASSERT_TRUE(QFile(maps).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}
