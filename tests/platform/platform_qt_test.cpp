/*
 * Tests the platform helpers that rest on Qt: text decoding, file listing, dialog units and the
 * message box. Decoding runs through a table of byte strings, listing works on a temporary folder,
 * and the units are recomputed from the metrics of the same font. The message box test needs a
 * running modal loop, so it queues its inspection before the call that shows the box and compares
 * the collected values after the box has closed.
 */
#include "platform/dialogunits.h"
#include "platform/filelisting.h"
#include "platform/messagebox.h"
#include "platform/qtmessagebox.h"
#include "platform/textdecode.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
    const char* what;
    std::string bytes;
    const char16_t* text;
};

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, ReadsUtf8AsUtf8AndEverythingElseAsWindows1251)
{
    EXPECT_EQ(DecodeText(GetParam().bytes), QString::fromUtf16(GetParam().text)) << GetParam().what;
}

// The bytes D0 EE begin like a two-byte UTF-8 sequence, but EE is no continuation byte, so the
// whole text has to be read as Windows-1251. A check of the first byte alone would not tell the
// two apart.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodeTextTest,
    ::testing::Values(DecodeCase{"plain ASCII", "Small duel", u"Small duel"},
                      DecodeCase{"UTF-8 Cyrillic", "\xD0\xA2\xD0\xB5\xD1\x81\xD1\x81\xD0\xB5\xD1\x80\xD0\xB0",
                                 u"Тессера"},
                      DecodeCase{"1251 Cyrillic", "\xD2\xE5\xF1\xF1\xE5\xF0\xE0", u"Тессера"},
                      DecodeCase{"1251 letters that begin like UTF-8", "\xD0\xEE\xE7\xE0", u"Роза"},
                      DecodeCase{"1251 beyond the alphabet", "\xA8\xB8 \xB9 \x96 \x85 \xAB\xBB", u"Ёё № – … «»"},
                      DecodeCase{"1251 alphabet's ends", "\xC0\xDF\xE0\xFF", u"АЯая"},
                      DecodeCase{"UTF-8 Latin", "caf\xC3\xA9", u"café"}));

class ListFilesTest : public ::testing::Test {
protected:
    QTemporaryDir folder;

    void MakeFile(const QString& name) const
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

TEST_F(ListFilesTest, ListsPlainAndReadOnlyFilesSortedWithoutRegardToCase)
{
    // The pattern has to match .MAP and .Map as well, but not std.map.bak, where .map is not the
    // end. The hidden file fits the pattern and is still expected to be left out.
    for (const char* name : {"b.map", "A.MAP", "c.Map", "notes.txt", "std.map.bak", ".hidden.map", "readonly.map"})
        MakeFile(QString::fromLatin1(name));
    QFile::setPermissions(folder.filePath("readonly.map"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // A folder whose name fits the pattern must not appear among the files.
    ASSERT_TRUE(QDir(folder.path()).mkdir("x.map"));

    const std::string pattern = folder.path().toStdString() + "\\*.map";
    EXPECT_EQ(ListFiles(pattern), QStringList({"A.MAP", "b.map", "c.Map", "readonly.map"}));
}

TEST_F(ListFilesTest, ListsNothingForAMissingFolder)
{
    EXPECT_TRUE(ListFiles(folder.path().toStdString() + "\\gone\\*.map").isEmpty());
}

TEST(DialogUnitsTest, ConvertsByAverageLetterWidthAndLineHeight)
{
    const QFont font = DialogFont();
    const QFontMetrics metrics(font);
    const QString letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Adding 26, half of the 52 letters, rounds the average to the nearest pixel: a total of 390
    // gives 8, and 389 gives 7.
    const int average = (metrics.horizontalAdvance(letters) + 26) / 52;
    const DialogUnits units(font);

    EXPECT_EQ(units.X(4), average);
    EXPECT_EQ(units.Y(8), metrics.height());
    // The product is taken before the division. With an average of 7, 257 units give 1799 / 4 =
    // 449 pixels, while dividing first would give only 257.
    EXPECT_EQ(units.X(257), 257 * average / 4);
    EXPECT_EQ(units.Y(154), 154 * metrics.height() / 8);
    EXPECT_EQ(units.Rect(121, 121, 50, 14), QRect(units.X(121), units.Y(121), units.X(50), units.Y(14)));
}

struct BoxCase {
    MessageIcon icon;
    QMessageBox::Icon shown;
};

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {
protected:
    // The main window is local to the test body and already gone here, so the hook is removed
    // before a later message could use it.
    void TearDown() override { SetMessageBoxHook(nullptr); }
};

TEST_P(MessageBoxTest, ShowsAModalBoxOwnedByTheMainWindowWithOnlyOk)
{
    QWidget mainWindow;
    mainWindow.show();
    InstallQtMessageBox(&mainWindow);

    QMessageBox* seen = nullptr;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::Information;
    QMessageBox::StandardButtons buttons;
    int width = 0;
    // The call that shows the box does not return until the box is closed, so the timer is set
    // beforehand and fires inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (seen == nullptr)
            return;
        // The values are copied while the box is open. After it closes, the pointer is only
        // compared with null and no longer followed.
        title = seen->windowTitle();
        text = seen->text();
        icon = seen->icon();
        buttons = seen->standardButtons();
        width = seen->width();
        EXPECT_EQ(seen->parentWidget(), &mainWindow);
        // Accepting the box ends its modal loop; without this the test would wait forever.
        seen->accept();
    });
    ShowMessageBox("Победил игрок 2 ", "Поздравление", GetParam().icon);

    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(title, QString::fromUtf16(u"Поздравление"));
    EXPECT_EQ(text, QString::fromUtf16(u"Победил игрок 2 "));
    EXPECT_EQ(icon, GetParam().shown);
    EXPECT_EQ(buttons, QMessageBox::Ok);
    // The short text must not leave the title bar too narrow for its caption.
    constexpr int TITLE_BAR_BUTTONS = 100;
    // The width must cover the caption in the application's font plus 100 pixels.
    EXPECT_GE(width, QFontMetrics(QApplication::font()).horizontalAdvance(title) + TITLE_BAR_BUTTONS);
}

INSTANTIATE_TEST_SUITE_P(Icons, MessageBoxTest,
                         ::testing::Values(BoxCase{MessageIcon::None, QMessageBox::NoIcon},
                                           BoxCase{MessageIcon::Stop, QMessageBox::Critical}));

}  // namespace
