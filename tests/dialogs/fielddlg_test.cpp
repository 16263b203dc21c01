/*
 * Drives CFieldDlg through its controls and checks the map list, name field, preview and option
 * boxes, then what the dialog hands back. The FieldDialog fixture writes its maps before it shows
 * the dialog, and its helpers find controls by id, so each test reads as a series of selections
 * and clicks. Tests that need the result of exec() give their clicks to WhenModalOpens beforehand,
 * since exec() blocks until the dialog closes. The remaining tests cover a folder without maps,
 * the tab order, the scroll bar and the player's own maps.
 */
#include "dialogs/cfielddlg.h"
#include "maptexts.h"
#include "modaldriver.h"
#include "workfolder.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Side of one preview square in pixels: a map of 5 by 4 squares gives a preview of 40 by 32.
constexpr int PREVIEW_CELL = 8;
// Upper limit for a window to become active; the wait ends as soon as it does.
constexpr int WAIT_MS = 5000;

// Compares the sizes too, so grids of different shape do not pass as equal.
bool SameCells(const CellGrid& a, const CellGrid& b)
{
    return a.width == b.width && a.height == b.height && a.cells == b.cells;
}

}  // namespace

// Four map files, written out of order: a good narrow one, a good duel, a
// refused one, and a wide one named in Windows-1251.
class FieldDialog : public testing::Test {
protected:
    // Members are built before this body runs, so the dialog exists before the files do. The rows
    // the tests expect are read when it is shown, hence show() after the last write. Sorted by
    // name, the rows are 0 narrow, 1 duel, 2 refused, 3 wide.
    FieldDialog()
    {
        folder.Write("map/d_wide.map", WIDE_MAP);
        folder.Write("map/b_duel.map", DUEL_MAP);
        folder.Write("map/c_bad.map", BAD_MAP);
        folder.Write("map/a_narrow.map", NARROW_MAP);
        dialog.show();
    }

    // The dialog is const in here but the control returned is not, which lets the const helpers
    // below click and select.
    template <typename Control>
    Control* Get(int id) const
    {
        return ControlById<Control>(dialog, id);
    }

    // Sets the row from code, without a mouse click: the tests rely on the change of row alone to
    // load the map.
    void Select(int row) const { Get<QListWidget>(CFieldDlg::IDC_MAP_LIST)->setCurrentRow(row); }
    // Each click turns the button over, so two in a row bring back the start layout.
    void ClickTarget() const { QTest::mouseClick(Get<QPushButton>(CFieldDlg::IDC_TARGET), Qt::LeftButton); }
    QString Name() const { return Get<QLineEdit>(CFieldDlg::IDC_MAP_NAME)->text(); }
    bool TargetPressed() const { return Get<QPushButton>(CFieldDlg::IDC_TARGET)->isChecked(); }

    // The preview at the placeholder's top-left corner, sized for a board of cells.
    QRect PreviewAtPlace(int columns, int rows) const
    {
        // Both geometries are relative to the parent, so they compare directly. Only the label's
        // corner counts; the size comes from the map.
        const QPoint place = Get<QLabel>(CFieldDlg::IDC_PREVIEW_PLACE)->geometry().topLeft();
        return QRect(place, QSize(columns * PREVIEW_CELL, rows * PREVIEW_CELL));
    }

    // Declared before the dialog, so the folder is made first and outlives it.
    WorkFolder folder;
    CFieldDlg dialog;
};

TEST_F(FieldDialog, OpensOnTheFirstMapInItsStartLayoutWithBothOptionsOn)
{
    auto* list = Get<QListWidget>(CFieldDlg::IDC_MAP_LIST);
    // Stops the test here if rows are missing, as item(1) would then be null. The refused file is
    // counted too: it is listed like the others.
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("b_duel.map"));
    // This proves the sorting: a_narrow.map was written last and still comes first.
    EXPECT_EQ(dialog.selectedPath, "map\\a_narrow.map");
    EXPECT_EQ(Name(), QStringLiteral("Narrow"));
    EXPECT_EQ(dialog.preview.geometry(), PreviewAtPlace(5, 4));
    EXPECT_EQ(dialog.preview.Map().name, "Narrow");
    EXPECT_TRUE(SameCells(dialog.preview.Shown(), dialog.preview.Map().start));
    EXPECT_FALSE(TargetPressed());
    EXPECT_TRUE(Get<QCheckBox>(CFieldDlg::IDC_DIAGONAL)->isChecked());
    EXPECT_TRUE(Get<QCheckBox>(CFieldDlg::IDC_HINTS)->isChecked());
    // These are Cyrillic letters; a Latin OK looks the same but would not compare equal.
    EXPECT_EQ(Get<QPushButton>(IDOK)->text(), QStringLiteral("\u041E\u041A"));
}

TEST_F(FieldDialog, TargetShowsTheTargetLayoutUntilReleasedOrAnotherMapLoads)
{
    Select(1);
    ClickTarget();
    EXPECT_TRUE(TargetPressed());
    EXPECT_TRUE(SameCells(dialog.preview.Shown(), dialog.preview.Map().target));
    ClickTarget();
    EXPECT_TRUE(SameCells(dialog.preview.Shown(), dialog.preview.Map().start));
    // Pressed once more so that loading the next map has something to release.
    ClickTarget();
    Select(3);
    EXPECT_FALSE(TargetPressed());
    EXPECT_TRUE(SameCells(dialog.preview.Shown(), dialog.preview.Map().start));
}

TEST_F(FieldDialog, ABadFileHidesThePreviewUntilAGoodOneBringsItBackAtItsPlace)
{
    ClickTarget();
    Select(2);
    EXPECT_EQ(Name(), QStringLiteral("Плохой файл"));
    EXPECT_TRUE(dialog.preview.geometry().isEmpty());
    // A refused file leaves the button down, whereas loading a good map releases it.
    EXPECT_TRUE(TargetPressed());
    // The path follows the selected row even when its file is refused.
    EXPECT_EQ(dialog.selectedPath, "map\\c_bad.map");
    Select(3);
    EXPECT_EQ(Name(), QStringLiteral("Поле"));
    // Back at the same corner with the new map's size: 8 by 6 squares make 64 by 48 pixels.
    EXPECT_EQ(dialog.preview.geometry(), PreviewAtPlace(8, 6));
}

TEST_F(FieldDialog, ClicksOnThePreviewChangeNothing)
{
    Select(1);
    const QImage shown = dialog.preview.grab().toImage();
    QTest::mouseClick(&dialog.preview, Qt::LeftButton, {}, QPoint(PREVIEW_CELL / 2, PREVIEW_CELL / 2));
    // The two clicks hit the middle of squares 0 and 2 of the top row: x is 4, then 8 * 5 / 2 =
    // 20.
    QTest::mouseClick(&dialog.preview, Qt::LeftButton, {}, QPoint(PREVIEW_CELL * 5 / 2, PREVIEW_CELL / 2));
    EXPECT_EQ(dialog.preview.grab().toImage(), shown);
    EXPECT_TRUE(SameCells(dialog.preview.Shown(), dialog.preview.Map().start));
}

// The keys reach the controls, never the preview's squares: Return confirms at once.
TEST_F(FieldDialog, OpensWithTheFocusOnItsNamedListAndThePreviewNeverTakesIt)
{
    auto* list = Get<QListWidget>(CFieldDlg::IDC_MAP_LIST);
    dialog.activateWindow();
    // hasFocus() is false in an inactive window, so the focus checks have to wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, WAIT_MS));
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name), QStringLiteral("Поле игры"));
    EXPECT_EQ(dialog.preview.focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(&dialog.preview, Qt::LeftButton, {}, QPoint(PREVIEW_CELL / 2, PREVIEW_CELL / 2));
    EXPECT_TRUE(list->hasFocus());
    // Once round the controls.
    for (std::size_t control = 0; control < TabOrder(dialog).size(); ++control) {
        // The key goes to whichever control has the focus now. One Tab for each stop in the order
        // leads back to the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), &dialog.preview);
    }
    EXPECT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The dialog was opened with show(), so its outcome is read from result() and not returned by
    // exec().
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedPath, "map\\b_duel.map");
}

// Both options are 0 or 1, which lets the test compute the opposite as 1 minus the value.
struct OptionCase {
    const char* name;
    std::int32_t shownDiagonal;
    std::int32_t shownHints;
};

class FieldDialogOptions : public testing::TestWithParam<OptionCase> {};

TEST_P(FieldDialogOptions, ShowsTheOptionsItHoldsAndOnlyOkReadsTheBoxesBack)
{
    WorkFolder folder;
    folder.Write("map/std.map", NARROW_MAP);
    // A fresh dialog for each outcome, so the second starts from the case's values and not from
    // flipped ones.
    for (const int result : {QDialog::Rejected, QDialog::Accepted}) {
        CFieldDlg dialog;
        dialog.diagonalOption = GetParam().shownDiagonal;
        dialog.hintsOption = GetParam().shownHints;
        WhenModalOpens([result](QDialog& d) {
            auto* diagonal = ControlById<QCheckBox>(d, CFieldDlg::IDC_DIAGONAL);
            auto* hints = ControlById<QCheckBox>(d, CFieldDlg::IDC_HINTS);
            EXPECT_EQ(diagonal->isChecked(), GetParam().shownDiagonal == 1);
            EXPECT_EQ(hints->isChecked(), GetParam().shownHints == 1);
            QTest::mouseClick(diagonal, Qt::LeftButton);
            QTest::mouseClick(hints, Qt::LeftButton);
            // Both boxes are flipped by now in either round; the closing key alone decides whether
            // that counts.
            QTest::keyClick(ControlById<QListWidget>(d, CFieldDlg::IDC_MAP_LIST),
                            result == QDialog::Accepted ? Qt::Key_Return : Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.exec(), result);
        const bool flipped = result == QDialog::Accepted;
        // For DiagonalOnly, 1 and 0 become 0 and 1 after Return and stay 1 and 0 after Escape.
        EXPECT_EQ(dialog.diagonalOption, flipped ? 1 - GetParam().shownDiagonal : GetParam().shownDiagonal);
        EXPECT_EQ(dialog.hintsOption, flipped ? 1 - GetParam().shownHints : GetParam().shownHints);
    }
}

// The case's name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Options, FieldDialogOptions,
                         testing::Values(OptionCase{"BothOn", 1, 1}, OptionCase{"DiagonalOnly", 1, 0},
                                         OptionCase{"BothOff", 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FieldDialogWithoutMaps, ShowsNothingAndHandsBackThePathItWasGiven)
{
    WorkFolder folder;
    CFieldDlg dialog;
    // Set before opening. With no row to select, nothing replaces it, and OK must hand it back as
    // it was.
    dialog.selectedPath = "map\\std.map";
    WhenModalOpens([&dialog](QDialog& d) {
        EXPECT_EQ(ControlById<QListWidget>(d, CFieldDlg::IDC_MAP_LIST)->count(), 0);
        EXPECT_EQ(ControlById<QLineEdit>(d, CFieldDlg::IDC_MAP_NAME)->text(), QString());
        EXPECT_TRUE(dialog.preview.geometry().isEmpty());
        // Pressing the button with no map loaded must do no harm; the preview is still empty at
        // the end.
        QTest::mouseClick(ControlById<QPushButton>(d, CFieldDlg::IDC_TARGET), Qt::LeftButton);
        QTest::mouseClick(ControlById<QPushButton>(d, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedPath, "map\\std.map");
    EXPECT_TRUE(dialog.preview.geometry().isEmpty());
}

TEST(FieldDialogLayout, TabsThroughTheControlsInTemplateOrder)
{
    WorkFolder folder;
    CFieldDlg dialog;
    // Control ids as text, in focus order: the buttons 1 and 2 come before the list and the rest.
    const std::vector<QString> expected = {"1", "2", "1000", "1003", "1004", "1008", "1009"};
    std::vector<QString> order = TabOrder(dialog);
    EXPECT_EQ(order, expected);
}

// The parameter is the number of map files in the folder.
class FieldDialogScrollBar : public testing::TestWithParam<int> {};

TEST_P(FieldDialogScrollBar, IsAlwaysThereAndWorksOnlyWhenTheListOverflows)
{
    WorkFolder folder;
    for (int i = 0; i < GetParam(); ++i)
        folder.Write(QStringLiteral("map/m%1.map").arg(i, 2, 10, QLatin1Char('0')), NARROW_MAP);
    CFieldDlg dialog;
    dialog.show();
    auto* list = ControlById<QListWidget>(dialog, CFieldDlg::IDC_MAP_LIST);
    // Measured from the real row height and viewport, since both depend on the style and font.
    const bool overflows = list->count() * list->sizeHintForRow(0) > list->viewport()->height();
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_EQ(list->verticalScrollBar()->isEnabled(), overflows);
    // Ties the measurement to the file count, so both cases are really met: 1 map fits, 12 do not.
    EXPECT_EQ(overflows, GetParam() > 4);
}

INSTANTIATE_TEST_SUITE_P(MapCounts, FieldDialogScrollBar, testing::Values(1, 12));

// The player's own maps follow the map folder's, in their own name order, and
// are previewed and chosen by their own path.
TEST(FieldDialogOwnMaps, ListsThePlayersMapsAfterTheGamesOwn)
{
    const WorkFolder folder;
    folder.Write("map/b_duel.map", DUEL_MAP);
    const QString maps = folder.DataPath() + "/tessera/maps/";
    ASSERT_TRUE(QDir().mkpath(maps));
    folder.Write(maps + "c_wide.map", WIDE_MAP);
    folder.Write(maps + "a_narrow.map", NARROW_MAP);
    CFieldDlg dialog;
    dialog.show();
    auto* list = ControlById<QListWidget>(dialog, CFieldDlg::IDC_MAP_LIST);
    ASSERT_EQ(list->count(), 3);
    // First although a_narrow.map sorts before it: the two folders are sorted apart, not merged.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("b_duel.map"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("a_narrow.map"));
    EXPECT_EQ(list->item(2)->text(), QStringLiteral("c_wide.map"));
    EXPECT_EQ(dialog.selectedPath, "map\\b_duel.map");
    list->setCurrentRow(2);
    // A player's map is known by its full path in the file system's encoding, a map of the game by
    // a relative one with a backslash.
    EXPECT_EQ(dialog.selectedPath, QFile::encodeName(maps + "c_wide.map").toStdString());
    // The map keeps its name in Windows-1251 bytes; the name field shows it as "Поле".
    EXPECT_EQ(dialog.preview.Map().name, "\xcf\xee\xeb\xe5");
    EXPECT_EQ(list->item(2)->toolTip(), QDir::toNativeSeparators(maps + "c_wide.map"));
}
