#include "app/cmain.h"
#include "app/commandids.h"
#include "dialogs/cfielddlg.h"
#include "maptexts.h"
#include "workfolder.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

std::set<QString> g_categories;  // of the game's messages since the handler was installed

void Note(QtMsgType, const QMessageLogContext& context, const QString&)
{
    const QString category = QString::fromLatin1(context.category);
    if (category.startsWith(QLatin1String("tessera.")))
        g_categories.insert(category);
}

// What the game traces of a new game, a changed setting and a map chosen in the Field dialog.
std::set<QString> TracedCategories()
{
    g_categories.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Note);
    {
        const auto window = std::make_unique<CMain>();
        window->OnCommand(ID_TOGGLE_PATH);
        CFieldDlg dialog;
        dialog.show();
    }
    qInstallMessageHandler(previous);
    return g_categories;
}

}  // namespace

// A player's report can carry a trace: each library logs under its own name,
// and only when QT_LOGGING_RULES (or the rules set here) ask for it.
TEST(Tracing, EachGuiLibraryTracesUnderItsOwnNameOnlyWhenAskedTo)
{
    WorkFolder folder;
    folder.Write("map/std.map", NARROW_MAP);
    EXPECT_EQ(TracedCategories(), std::set<QString>());
    QLoggingCategory::setFilterRules(QStringLiteral("tessera.*.debug=true"));
    const std::set<QString> traced = TracedCategories();
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(traced, (std::set<QString>{"tessera.app", "tessera.view", "tessera.dialogs"}));
}
