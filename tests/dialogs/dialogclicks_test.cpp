#include "dialogs/caboutdlg.h"
#include "dialogs/cfielddlg.h"
#include "dialogs/cplayersdlg.h"
#include "dialogs/crulesdlg.h"
#include "maptexts.h"
#include "workfolder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
};

template <typename Dialog>
DialogCase Case(const char* name)
{
    return {name, [] { return std::unique_ptr<QDialog>(std::make_unique<Dialog>(nullptr)); }};
}

std::unique_ptr<QDialog> Shown(const DialogCase& c)
{
    std::unique_ptr<QDialog> dialog = c.make();
    dialog->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    return dialog;
}

}  // namespace

// A click lands on whatever lies topmost at that point of the window, as a
// player's does: a frame drawn around controls must let it through to them.
// The same test runs at a scale of 1 and of 2 (QT_SCALE_FACTOR).
TEST(DialogClicks, EveryButtonOfEveryDialogActsOnAClickAtItsCentre)
{
    WorkFolder folder;
    folder.Write("map/std.map", NARROW_MAP);
    folder.Write("map/duel.map", DUEL_MAP);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERA_RULES_FILE), QStringLiteral("Tessera.txt")));
    for (const DialogCase& c :
         {Case<CPlayersDlg>("players"), Case<CFieldDlg>("field"), Case<CRulesDlg>("rules"), Case<CAboutDlg>("about")}) {
        const qsizetype count = Shown(c)->findChildren<QAbstractButton*>().size();
        EXPECT_GT(count, 0) << c.name;
        // A fresh dialog for every button: OK and Cancel close theirs.
        for (qsizetype i = 0; i < count; ++i) {
            const std::unique_ptr<QDialog> dialog = Shown(c);
            QAbstractButton* button = dialog->findChildren<QAbstractButton*>().at(i);
            SCOPED_TRACE(std::string(c.name) + " " + button->text().toStdString());
            if (!button->isVisible() || !button->isEnabled())
                continue;
            int clicks = 0;
            QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
            const bool wasChecked = button->isChecked();
            const QPoint centre = button->mapTo(dialog.get(), button->rect().center());
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, centre);
            EXPECT_EQ(clicks, 1);
            // A radio button is checked by its click, any other checkable button turned over.
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            const bool checkedNow = radio ? true : button->isCheckable() ? !wasChecked : wasChecked;
            EXPECT_EQ(button->isChecked(), checkedNow);
        }
    }
}
