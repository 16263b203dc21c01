// The Field dialog and the main window over a map folder that holds garbage,
// an empty file, a 100 MB file, a file without end, a folder and a pipe named
// like maps, a file that goes away after the listing, and names of every
// awkward kind.

#include "app/cmain.h"
#include "dialogs/cfielddlg.h"
#include "gameinvariants.h"
#include "hostilefolder.h"
#include "modaldriver.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int PREVIEW_CELL = 8;
constexpr std::uint64_t HUGE_SIZE = 100ull << 20;
constexpr std::size_t GARBAGE_SIZE = 4096;
constexpr const char* BAD_FILE = "Плохой файл";

constexpr const char* HOME_MAP =
    "Home\n5\n4\n2\n2\nstart\n11...\n..x..\n..x..\n...22\ntarget\n22...\n..x..\n..x..\n...11\n";
// The rest of a map after its name line: 7 by 3, one piece each.
constexpr const char* CORRIDOR_BODY =
    "7\n3\n2\n1\nstart\n1.....2\n.x.x.x.\n.......\ntarget\n2.....1\n.x.x.x.\n.......\n";

enum class Made { Written, Huge, Endless };

struct Entry {
    std::string file;    // the name's bytes
    std::string bytes;   // the content of a written file
    QString shown;       // the text of the name box; empty for a bad file
    std::int32_t width;  // of a map that loads
    Made made = Made::Written;
};

std::string Garbage()
{
    std::mt19937 random(1251);
    std::string bytes(GARBAGE_SIZE, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

const std::string LONG_FILE = std::string(246, 'L') + ".map";
const std::string LONG_LINE(250, 'N');

// In the order in which the tests choose them: a good map first, so that the
// bad ones after it have a map other than the default to fall back to.
const std::vector<Entry> ENTRIES = {
    {"corridor.map", std::string("Corridor\n") + CORRIDOR_BODY, QStringLiteral("Corridor"), 7},
    {"garbage.map", Garbage(), {}, 0},
    {"empty.map", "", {}, 0},
    {"huge.map", "", {}, 0, Made::Huge},
    {"endless.map", "", {}, 0, Made::Endless},
    {"vanish.map", std::string("Vanishing\n") + CORRIDOR_BODY, {}, 0},  // removed after the listing
    {LONG_FILE, std::string("Long file\n") + CORRIDOR_BODY, QStringLiteral("Long file"), 7},
    {"long-line.map", LONG_LINE + "\n" + CORRIDOR_BODY, QString::fromStdString(LONG_LINE.substr(0, MAP_NAME_MAX)), 7},
    {"\xd0\xbf\xd0\xbe\xd0\xbb\xd0\xb5.map", std::string("\xcf\xee\xeb\xe5 1251\n") + CORRIDOR_BODY,
     QStringLiteral("Поле 1251"), 7},
    {"utf8-name.map", std::string("\xd0\x9a\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0 UTF-8\n") + CORRIDOR_BODY,
     QStringLiteral("Карта UTF-8"), 7},
    {"std.map", HOME_MAP, QStringLiteral("Home"), 5},
};
const std::string VANISHING = "vanish.map";
// "карта.map" in Windows-1251: bytes that are no UTF-8, so no file name the
// toolkit can hold and open again.
const std::string NAME_1251 = "\xea\xe0\xf0\xf2\xe0.map";

// Acts on the Field dialog once it runs modally, from inside its own loop.
void WhenFieldDialogOpens(const std::function<void(CFieldDlg&)>& act)
{
    WhenModalOpens([act](QDialog& dialog) { act(dynamic_cast<CFieldDlg&>(dialog)); });
}

QListWidget& MapList(const CFieldDlg& dialog)
{
    return *ControlById<QListWidget>(dialog, CFieldDlg::IDC_MAP_LIST);
}

QString NameBox(const CFieldDlg& dialog)
{
    return ControlById<QLineEdit>(dialog, CFieldDlg::IDC_MAP_NAME)->text();
}

// Selects the entry listed for the file name; false when it is not listed.
bool Select(CFieldDlg& dialog, const std::string& file)
{
    const QList<QListWidgetItem*> items = MapList(dialog).findItems(QFile::decodeName(file.c_str()), Qt::MatchExactly);
    if (items.size() != 1)
        return false;
    MapList(dialog).setCurrentItem(items.front());
    return true;
}

class HostileMapFolder : public testing::Test {
protected:
    HostileMapFolder()
    {
        for (const Entry& entry : ENTRIES) {
            const std::string path = "map/" + entry.file;
            switch (entry.made) {
            case Made::Written: folder.Write(path, entry.bytes); break;
            // A real header, then a row that never ends: the loader must read
            // a few lines of it and refuse it.
            case Made::Huge: folder.WriteLarge(path, "Huge\n6\n5\n2\n3\nstart\n", '.', HUGE_SIZE); break;
            case Made::Endless: folder.Link(path, "/dev/zero"); break;
            }
        }
        // Neither is a file to list; opening the pipe would wait for a writer.
        folder.MakeFolder("map/x.map");
        folder.MakePipe("map/pipe.map");
    }

    HostileFolder folder;
};

TEST_F(HostileMapFolder, ListsEveryFileAndNeitherFolderNorPipe)
{
    CFieldDlg dialog;
    dialog.show();
    QStringList listed;
    for (int row = 0; row < MapList(dialog).count(); ++row)
        listed << MapList(dialog).item(row)->text();
    QStringList expected;
    for (const Entry& entry : ENTRIES)
        expected << QFile::decodeName(entry.file.c_str());
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
}

TEST_F(HostileMapFolder, EachBadFileShowsBadFileAndHidesThePreview)
{
    CFieldDlg dialog;
    dialog.show();
    folder.Remove("map/" + VANISHING);
    for (const Entry& entry : ENTRIES) {
        SCOPED_TRACE(entry.file);
        ASSERT_TRUE(Select(dialog, entry.file));
        EXPECT_EQ(dialog.selectedPath, "map\\" + entry.file);
        if (entry.shown.isEmpty()) {
            EXPECT_EQ(NameBox(dialog), QString::fromUtf8(BAD_FILE));
            EXPECT_EQ(dialog.preview.geometry().size(), QSize(0, 0));
        } else {
            EXPECT_EQ(NameBox(dialog), entry.shown);
            EXPECT_EQ(dialog.preview.Map().Width(), entry.width);
            EXPECT_EQ(dialog.preview.geometry().size(),
                      QSize(dialog.preview.Map().Width() * PREVIEW_CELL, dialog.preview.Map().Height() * PREVIEW_CELL));
        }
        // Whatever was chosen, the preview holds a whole map.
        EXPECT_EQ(dialog.preview.Map().Fault(), "");
    }
}

TEST_F(HostileMapFolder, ConfirmingABadFileKeepsThePreviousMapInPlay)
{
    CMain main;
    std::string previous = "map\\std.map";
    for (const Entry& entry : ENTRIES) {
        SCOPED_TRACE(entry.file);
        bool selected = false;
        WhenFieldDialogOpens([&](CFieldDlg& dialog) {
            if (entry.file == VANISHING)
                folder.Remove("map/" + VANISHING);
            selected = Select(dialog, entry.file);
            QTest::mouseClick(ControlById<QPushButton>(dialog, IDOK), Qt::LeftButton);
        });
        main.OnFieldSettings();
        ASSERT_TRUE(selected);
        if (!entry.shown.isEmpty())
            previous = "map\\" + entry.file;
        CBoardView& board = main.BoardView();
        EXPECT_EQ(board.settings.mapPath, previous);
        EXPECT_EQ(CheckLoadedGame(board, previous), "");
    }
}

// Confirms the entry of that file in the Field dialog of the main window.
void Confirm(CMain& main, const std::string& file)
{
    bool selected = false;
    WhenFieldDialogOpens([&](CFieldDlg& dialog) {
        selected = Select(dialog, file);
        QTest::mouseClick(ControlById<QPushButton>(dialog, IDOK), Qt::LeftButton);
    });
    main.OnFieldSettings();
    ASSERT_TRUE(selected) << file;
}

// The map in play has lost its file by the time a bad one is confirmed: the
// game still holds that map, and a new game of it starts.
TEST_F(HostileMapFolder, TheLastMapStaysInPlayWhenItsFileIsGoneToo)
{
    CMain main;
    Confirm(main, "corridor.map");
    CBoardView& board = main.BoardView();
    board.currentPlayer->isComputer = 1;
    board.currentPlayer->PlayComputerMove();
    ASSERT_EQ(board.currentNumber, 2);
    folder.Remove("map/corridor.map");
    Confirm(main, "garbage.map");
    EXPECT_EQ(board.settings.mapPath, "map\\corridor.map");
    EXPECT_EQ(CheckLoadedGame(board, "map\\corridor.map"), "");
}

// No good map at all, not even the default one for the preview to fall back
// to: the preview never gets a map, and the target button and clicks on it
// must cope with that.
TEST(OnlyBadMaps, ThePreviewStaysEmptyAndQuiet)
{
    HostileFolder folder;
    folder.Write("map/garbage.map", Garbage());
    folder.Write("map/empty.map", "");
    CFieldDlg dialog;
    dialog.show();
    for (int row = 0; row < MapList(dialog).count(); ++row) {
        MapList(dialog).setCurrentRow(row);
        auto* target = ControlById<QPushButton>(dialog, CFieldDlg::IDC_TARGET);
        target->click();
        QTest::mouseClick(&dialog.preview, Qt::LeftButton, {}, QPoint(1, 1));
        target->click();
        EXPECT_EQ(NameBox(dialog), QString::fromUtf8(BAD_FILE));
        EXPECT_EQ(dialog.preview.geometry().size(), QSize(0, 0));
        EXPECT_TRUE(dialog.preview.Map() == GameMap());
    }
}

// Whatever the listing makes of the name, choosing any entry and confirming
// it leaves a whole game on the main board.
TEST_F(HostileMapFolder, AFileNamedInWindows1251BreaksNothing)
{
    folder.Write("map/" + NAME_1251, std::string("Named in 1251\n") + CORRIDOR_BODY);
    CMain main;
    int rows = 0;
    WhenFieldDialogOpens([&](CFieldDlg& dialog) {
        rows = MapList(dialog).count();
        dialog.reject();
    });
    main.OnFieldSettings();
    for (int row = 0; row < rows; ++row) {
        WhenFieldDialogOpens([&](CFieldDlg& dialog) {
            MapList(dialog).setCurrentRow(row);
            QTest::mouseClick(ControlById<QPushButton>(dialog, IDOK), Qt::LeftButton);
        });
        main.OnFieldSettings();
        CBoardView& board = main.BoardView();
        EXPECT_EQ(CheckLoadedGame(board, board.settings.mapPath), "") << "row " << row;
    }
}

}  // namespace
