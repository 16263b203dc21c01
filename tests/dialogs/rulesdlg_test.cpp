/*
 * Checks how the rules dialog reads Tessera.txt from the work folder, decodes it and shows it in a
 * read-only text box. ShownRules opens a new dialog, copies the box's text and accepts, so each
 * call reflects the file as it is at that moment. The later tests look at layout instead: they
 * show the dialog without a modal loop and measure the font, the wrapping and the scroll bar. A
 * file has to be written before the dialog opens.
 */
#include "dialogs/crulesdlg.h"
#include "modaldriver.h"
#include "workfolder.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QtMath>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// What the rules box shows after opening; Qt holds each CR LF as one line break.
QString ShownRules()
{
    CRulesDlg dialog;
    QString shown;
    WhenModalOpens([&shown](QDialog& d) {
        // The text is copied while the dialog is open, before accept() ends the modal loop and
        // lets exec() return.
        shown = ControlById<QPlainTextEdit>(d, CRulesDlg::IDC_RULES)->toPlainText();
        d.accept();
    });
    dialog.exec();
    return shown;
}

}  // namespace

struct RulesFile {
    const char* name;
    std::string_view bytes;
    const char* shown;
};

class RulesBox : public testing::TestWithParam<RulesFile> {};

// A missing last line end is added and a present one is not doubled: "one\ntwo\nthree" gains a
// final break, while the text with Windows line ends keeps its blank line and gets nothing extra.
// An empty file stays empty. The last two cases carry no mark of their encoding, so the dialog
// must tell UTF-8 from Windows-1251 by the bytes alone.
TEST_P(RulesBox, EndsEveryLineOnceAndDecodesTheText)
{
    WorkFolder folder;
    folder.Write("Tessera.txt", GetParam().bytes);
    EXPECT_EQ(ShownRules(), QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Files, RulesBox,
                         testing::Values(RulesFile{"Empty", "", ""},
                                         RulesFile{"NoEndAfterTheLastLine", "one\ntwo\nthree", "one\ntwo\nthree\n"},
                                         RulesFile{"WindowsLineEnds", "one\r\n\r\nthree\r\n", "one\n\nthree\n"},
                                         RulesFile{"Windows1251", "\xcf\xf0\xe0\xe2\xe8\xeb\xe0\r\n", "Правила\n"},
                                         RulesFile{"Utf8", "Цель игры\n", "Цель игры\n"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(RulesDialog, ShowsTheErrorWithoutTheFileAndReadsItAfreshAtEveryOpening)
{
    WorkFolder folder;
    // The error text stands in the rules box itself and, unlike file text, gets no line break at
    // its end.
    EXPECT_EQ(ShownRules(), QStringLiteral("Ошибка: не найден файл Tessera.txt"));
    folder.Write("Tessera.txt", "first\n");
    EXPECT_EQ(ShownRules(), QStringLiteral("first\n"));
    folder.Write("Tessera.txt", "second\n");
    EXPECT_EQ(ShownRules(), QStringLiteral("second\n"));
}

TEST(RulesDialog, LongLinesStayUnwrappedAndTheCaretScrollsSideways)
{
    WorkFolder folder;
    folder.Write("Tessera.txt", std::string(400, 'x') + "\n");
    CRulesDlg dialog;
    dialog.show();
    auto* box = ControlById<QPlainTextEdit>(dialog, CRulesDlg::IDC_RULES);
    // One line for the 400 letters and one for the empty line after the break. Wrapping would
    // raise the count.
    EXPECT_EQ(box->document()->lineCount(), 2);
    EXPECT_TRUE(box->isReadOnly());
    box->setFocus();
    // The box is read-only, yet End must still move the caret and pull the view along with it.
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_GT(box->horizontalScrollBar()->value(), 0);
}

TEST(RulesDialog, UsesAFixedPitchFontWithATwelvePixelCell)
{
    WorkFolder folder;
    CRulesDlg dialog;
    dialog.show();
    const QFont font = ControlById<QPlainTextEdit>(dialog, CRulesDlg::IDC_RULES)->font();
    EXPECT_EQ(QFontMetrics(font).height(), CRulesDlg::CELL_HEIGHT);
    const QFontMetrics metrics(font);
    // Four narrow and four wide letters take the same width only in a fixed-pitch font.
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")));
    EXPECT_EQ(font.weight(), CRulesDlg::FONT_WEIGHT);
}

TEST(RulesDialog, HasNoCloseBoxButEscapeAndReturnCloseIt)
{
    WorkFolder folder;
    CRulesDlg dialog;
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    WhenModalOpens([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    CRulesDlg again;
    // Return is sent to the text box, which must pass it on to the dialog instead of keeping it as
    // text input.
    WhenModalOpens(
        [](QDialog& d) { QTest::keyClick(ControlById<QPlainTextEdit>(d, CRulesDlg::IDC_RULES), Qt::Key_Return); });
    EXPECT_EQ(again.exec(), QDialog::Accepted);
}

// The shipped rules are written to fit the box at the font it has here: no
// line needs the reader to scroll sideways.
TEST(RulesDialog, EveryLineOfTheShippedRulesFitsTheBox)
{
    WorkFolder folder;
    std::ifstream shipped(TESSERA_RULES_FILE, std::ios::binary);
    ASSERT_TRUE(shipped);
    folder.Write("Tessera.txt", std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
    CRulesDlg dialog;
    dialog.show();
    auto* box = ControlById<QPlainTextEdit>(dialog, CRulesDlg::IDC_RULES);
    const QFontMetrics metrics(box->font());
    // The document margin lies on both sides of the text, so it is taken off twice, rounded up to
    // whole pixels: a margin of 4 leaves 8 pixels less than the viewport.
    const int room = box->viewport()->width() - 2 * qCeil(box->document()->documentMargin());
    const QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
    // The error text is a single line, so this stops the test from passing when the rules were not
    // loaded.
    ASSERT_GT(lines.size(), 10);
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), room) << line.toStdString();
    // Checks the same thing from the box's own layout: nothing is left to scroll sideways.
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0);
}
