// The game in the desktop's language: run once under an English locale
// (English.*) and once under each locale that shows the game's own Russian
// (Russian.*), with the translations installed as the game installs them.
#include "app/cmain.h"
#include "app/commandids.h"
#include "app/panestatusbar.h"
#include "app/translations.h"
#include "dialogs/caboutdlg.h"
#include "dialogs/cfielddlg.h"
#include "dialogs/cplayersdlg.h"
#include "dialogs/crulesdlg.h"
#include "dialogs/cstatisticsdlg.h"
#include "maptexts.h"
#include "modaldriver.h"
#include "platform/images.h"
#include "platform/resultsfile.h"
#include "workfolder.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// One player, one piece, one step from home: the first move wins.
constexpr std::string_view ONE_STEP_MAP = "One step\n2\n2\n1\n1\nstart\n1.\n..\ntarget\n.1\n..\n";

// One Cyrillic letter anywhere in the text is enough, so a half-translated text is caught too; an
// empty text gives false. The English tests use this as their sign of a text left in Russian.
bool HasCyrillic(const QString& text)
{
    // Static, so the pattern is built at the first call and reused for the many menu and control
    // texts checked after it.
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return text.contains(cyrillic);
}

// Every text of the menu bar, submenus included, by its path.
void MenuTexts(const QList<QAction*>& actions, const QString& parent, std::vector<QString>& texts)
{
    for (const QAction* action : actions) {
        // A separator has no text to translate, so it is left out of the list and of its count.
        if (action->isSeparator())
            continue;
        // An item "Level" in a top menu "Game" is listed as "/Game/Level", after "/Game" itself.
        // The path carries the parents' texts, so one Russian menu title also marks the items
        // beneath it.
        const QString path = parent + "/" + action->text();
        texts.push_back(path);
        if (action->menu() != nullptr)
            MenuTexts(action->menu()->actions(), path, texts);
    }
}

// The width a button needs for its text: a push button its margins beside the
// text (Qt's size hint adds a minimum width, which the narrow buttons of the
// dialogs never had), a check box or radio button its indicator too.
int TextWidth(const QAbstractButton& button)
{
    // The cast gives null for check boxes, radio buttons and other buttons that are not push
    // buttons; they fall through to the size hint below.
    if (qobject_cast<const QPushButton*>(&button) != nullptr) {
        // The margin counts once on each side: a text 60 pixels wide with a margin of 4 needs 68
        // pixels.
        return button.fontMetrics().horizontalAdvance(button.text()) +
               2 * button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    }
    return button.sizeHint().width();
}

// A text that does not fit its control, or that is still Russian: "control: text".
std::vector<std::string> DialogFaults(QDialog& dialog)
{
    // Faults are collected rather than asserted one by one, so a single run lists all that is
    // wrong in a dialog. An empty list means that the dialog passed.
    std::vector<std::string> faults;
    auto fault = [&](const QString& why, const QString& text) {
        faults.push_back(why.toStdString() + ": \"" + text.toStdString() + "\"");
    };
    if (HasCyrillic(dialog.windowTitle()))
        fault(QStringLiteral("title"), dialog.windowTitle());
    // The search goes down through nested widgets, so buttons inside group boxes are checked as
    // well.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (HasCyrillic(button->text()))
            fault(QStringLiteral("Russian button"), button->text());
        // Strictly wider: a button of exactly the needed width passes. The message gives the
        // needed width first and the actual one second.
        if (TextWidth(*button) > button->width()) {
            fault(QStringLiteral("button too narrow (%1 of %2 pixels)").arg(TextWidth(*button)).arg(button->width()),
                  button->text());
        }
    }
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (HasCyrillic(label->text()))
            fault(QStringLiteral("Russian text"), label->text());
        // The text is measured as one line, so a label that fits only by wrapping counts as too
        // wide.
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->width())
            fault(QStringLiteral("text too wide"), label->text());
    }
    for (QGroupBox* frame : dialog.findChildren<QGroupBox*>()) {
        if (HasCyrillic(frame->title()))
            fault(QStringLiteral("Russian frame"), frame->title());
        if (frame->fontMetrics().horizontalAdvance(frame->title()) > frame->width())
            fault(QStringLiteral("frame title too wide"), frame->title());
    }
    // Fields are checked for language alone, not for width: a line edit scrolls a text longer than
    // itself.
    for (QLineEdit* line : dialog.findChildren<QLineEdit*>())
        if (HasCyrillic(line->text()))
            fault(QStringLiteral("Russian field"), line->text());
    return faults;
}

// The dialog's faults, seen while it is open.
template <typename Dialog, typename... Args>
std::vector<std::string> OpenDialogFaults(Args&&... args)
{
    // The check has to be registered before exec(), which does not return until the dialog is
    // closed. It runs while the dialog is open, when the controls have their real widths, and its
    // reject() is what lets exec() return. The reference to the local list stays good, as that
    // list outlives the exec() call.
    Dialog dialog(std::forward<Args>(args)...);
    std::vector<std::string> faults;
    WhenModalOpens([&faults](QDialog& d) {
        faults = DialogFaults(d);
        d.reject();
    });
    dialog.exec();
    return faults;
}

// The caption and text of the win message box after the first move of ONE_STEP_MAP.
QString WinBox(CMain& window)
{
    // The first click picks up the piece at the left of the top row, the second moves it one cell
    // right onto its target. The win box opens inside that second click, so the handler must be in
    // place before it; pressing OK there lets the click return, and the text is complete by then.
    QString seen;
    WhenModalOpens([&seen](QDialog& d) {
        // Holds as long as the next modal dialog is the win box; the cast does no check of its
        // own.
        auto& box = static_cast<QMessageBox&>(d);
        seen = box.windowTitle() + "|" + box.text() + "|" + box.button(QMessageBox::Ok)->text();
        box.button(QMessageBox::Ok)->click();
    });
    window.BoardView().OnCellClicked({0, 0});
    window.BoardView().OnCellClicked({1, 0});
    return seen;
}

// The whole content of a rules file, byte for byte. A file that does not open fails the test with
// its path and yields an empty string, so the caller still runs on.
std::string ShippedRules(const char* path)
{
    // Binary mode keeps line ends and the encoded Russian letters exactly as they are in the file.
    std::ifstream shipped(path, std::ios::binary);
    EXPECT_TRUE(shipped) << path;
    return {std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
}

// What the rules box shows, and whether every line fits it without scrolling sideways.
QString ShownRules(bool& fits)
{
    // `fits` is written only while the dialog is open. Callers start it at false, so a dialog
    // whose handler never ran cannot pass as one that fits.
    CRulesDlg dialog;
    QString shown;
    WhenModalOpens([&](QDialog& d) {
        auto* box = ControlById<QPlainTextEdit>(d, CRulesDlg::IDC_RULES);
        shown = box->toPlainText();
        // A horizontal scroll bar with a maximum of 0 has nowhere to go, which means that the
        // longest line is within the box.
        fits = box->horizontalScrollBar()->maximum() == 0;
        d.accept();
    });
    dialog.exec();
    return shown;
}

// Whether the About dialog's title picture is the one committed at `path`, under resources/images/.
bool TitlePictureIs(const char* path)
{
    // Both pictures are brought to one pixel format first, because images of different formats
    // compare as different even when they look the same.
    const QImage shown = LoadImageById(CAboutDlg::IDB_TITLE).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = QImage(QStringLiteral(TESSERA_IMAGES_DIR "/") + QString::fromLatin1(path))
                                .convertToFormat(QImage::Format_ARGB32);
    // An image that failed to load is null, and two null images compare equal; without the first
    // test a wrong path could pass.
    return !expected.isNull() && shown == expected;
}

// Common base of the two language suites: it installs the translations before the first test and
// opens windows on a map of the test's choice.
class Translated : public testing::Test {
protected:
    // The framework calls this once for each suite derived from the class. The flag is shared by
    // both suites, so running them in one process still installs the translations once. It comes
    // before any window is made, as a window's texts are taken while it is built.
    static void SetUpTestSuite()
    {
        static bool installed = false;
        if (!installed) {
            InstallTranslations(*QCoreApplication::instance());
            installed = true;
        }
    }

    std::unique_ptr<CMain> Window(std::string_view map = NARROW_MAP)
    {
        // The map is written before the window is made, so that the window starts on it.
        folder.Write("map/std.map", map);
        auto window = std::make_unique<CMain>();
        window->show();
        return window;
    }

    // Belongs to the fixture, so a window held in a test's local variable is destroyed before its
    // folder is.
    WorkFolder folder;
};

// The derived classes add nothing but their names, which become the suite names that English.* and
// Russian.* select by.
class English : public Translated {};
class Russian : public Translated {};

}  // namespace

TEST_F(English, EveryMenuItemTheTitleAndTheStatusAreEnglish)
{
    const auto window = Window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessera"));
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_TURN), QStringLiteral("Player 1 to move "));
    std::vector<QString> texts;
    MenuTexts(window->menuBar()->actions(), QString(), texts);
    // Guards the loop below: with an empty or nearly empty list it would pass without having
    // checked the menus.
    ASSERT_GT(texts.size(), 20u);
    for (const QString& text : texts)
        EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
    EXPECT_EQ(window->Menu().Action(ID_LEVEL_STRONG)->text(), QStringLiteral("Strong"));
    // The part after the tab is the shortcut as the menu shows it, so the comparison covers both
    // the word and the key.
    EXPECT_EQ(window->Menu().Action(ID_APP_EXIT)->text(), QStringLiteral("Exit\tAlt+F4"));
}

TEST_F(English, TheWinIsAnnouncedInEnglish)
{
    const auto window = Window(ONE_STEP_MAP);
    // The space at the end belongs to the game's text and must survive translation; the status
    // pane shows the same words.
    EXPECT_EQ(WinBox(*window), QStringLiteral("Congratulations|Player 1 has won |OK"));
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_TURN), QStringLiteral("Player 1 has won "));
}

TEST_F(English, ARecordThatDoesNotOpenIsAnEnglishError)
{
    const auto window = Window();
    QString seen;
    WhenModalOpens([&seen](QDialog& d) {
        auto& box = static_cast<QMessageBox&>(d);
        // Keeps the box's text up to its first colon, so that whatever follows, such as the path,
        // has no say in the language check.
        seen = box.windowTitle() + "|" + box.text().section(QLatin1Char(':'), 0, 0);
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(window->OpenRecord(QDir(folder.Path()).filePath("missing.tessera")));
    EXPECT_TRUE(seen.startsWith(QStringLiteral("Error|"))) << seen.toStdString();
    EXPECT_FALSE(HasCyrillic(seen)) << seen.toStdString();
}

TEST_F(English, EveryDialogIsEnglishAndEachTextFitsItsControl)
{
    folder.Write("map/std.map", NARROW_MAP);
    folder.Write("map/bad.map", BAD_MAP);
    // A human win and a game given up, so that the statistics show figures and a chart.
    const ResultsFile results(folder.DataPath() + "/tessera/results");
    results.Append("2026-12-25T10:00:00Z\tf1667bbd2ce5ed6e\tdiagonal\thuman,strong\twon 1\t3\t1200\tRace");
    results.Append("2026-12-25T10:05:00Z\tf1667bbd2ce5ed6e\tdiagonal\thuman,strong\tgiven-up\t2\t900\tRace");
    // Each entry opens, checks and closes its dialog while the list is being built, one after
    // another in the order written. The files and results above must therefore exist already. The
    // identifier and name given to the statistics are those in the two result lines, which is how
    // these lines belong to the map shown.
    const std::vector<std::pair<const char*, std::vector<std::string>>> dialogs = {
        {"Players", OpenDialogFaults<CPlayersDlg>()},
        {"Field", OpenDialogFaults<CFieldDlg>()},
        {"Rules", OpenDialogFaults<CRulesDlg>()},
        {"About", OpenDialogFaults<CAboutDlg>()},
        {"Statistics", OpenDialogFaults<CStatisticsDlg>(nullptr, ResultMap{"Race", "f1667bbd2ce5ed6e"}, results)},
    };
    for (const auto& [name, faults] : dialogs)
        EXPECT_TRUE(faults.empty()) << name << ": " << testing::PrintToString(faults);
    EXPECT_TRUE(TitlePictureIs("en/143.png"));
}

TEST_F(English, AMapThatDoesNotLoadIsCalledABadFile)
{
    // The folder holds no other map, so row 0 of the list can only be this one.
    folder.Write("map/bad.map", BAD_MAP);
    CFieldDlg dialog;
    QString name;
    WhenModalOpens([&name](QDialog& d) {
        auto* list = ControlById<QListWidget>(d, CFieldDlg::IDC_MAP_LIST);
        // The name field is filled in response to the row change, before this call returns, so it
        // can be read on the next line.
        list->setCurrentRow(0);
        name = ControlById<QLineEdit>(d, CFieldDlg::IDC_MAP_NAME)->text();
        d.reject();
    });
    dialog.exec();
    EXPECT_EQ(name, QStringLiteral("Bad file"));
}

TEST_F(English, TheRulesAreTheEnglishEditionAndFitTheBox)
{
    bool fits = false;
    // With no rules files yet, the box shows an error naming the English file. Both editions are
    // then written, so the second look also shows that the English one is preferred when the
    // Russian one lies beside it.
    EXPECT_EQ(ShownRules(fits), QStringLiteral("Error: the file Tessera.en.txt is missing"));
    folder.Write("Tessera.txt", ShippedRules(TESSERA_RULES_FILE));
    folder.Write("Tessera.en.txt", ShippedRules(TESSERA_ENGLISH_RULES_FILE));
    const QString shown = ShownRules(fits);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("TESSERA. THE RULES\n"))) << shown.left(40).toStdString();
    EXPECT_FALSE(HasCyrillic(shown));
    EXPECT_TRUE(fits);
}

TEST_F(Russian, TheGamesTextsStayItsOwn)
{
    const auto window = Window(ONE_STEP_MAP);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Тессера"));
    EXPECT_EQ(window->Menu().Action(ID_LEVEL_SIMPLE)->text(), QStringLiteral("Простой"));
    // Read before the win below, which replaces the text of this pane.
    EXPECT_EQ(window->StatusBar().PaneText(CMain::PANE_TURN), QStringLiteral("Ходит игрок 1 "));
    EXPECT_EQ(WinBox(*window), QStringLiteral("Поздравление|Победил игрок 1 |OK"));
    EXPECT_TRUE(TitlePictureIs("143.png"));
    folder.Write("Tessera.txt", ShippedRules(TESSERA_RULES_FILE));
    bool fits = false;
    EXPECT_TRUE(ShownRules(fits).startsWith(QStringLiteral("ТЕССЕРА. ПРАВИЛА ИГРЫ\n")));
    EXPECT_TRUE(fits);
}

// Qt's own texts, those the game does not name, come from Qt's Russian translation.
TEST_F(Russian, QtsOwnButtonsAreRussian)
{
    // Needs no game window: the buttons take their texts when the box is made, and the suite's
    // set-up has installed the translations by then.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));
}
