#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QString;

// The main menu: its tree of items, each sending its command id, their keys,
// and the check and radio marks and enabled states, set by command id.
class CommandMenu {
    Q_DECLARE_TR_FUNCTIONS(CommandMenu)

public:
    using CommandHandler = std::function<void(int command)>;

    CommandMenu(QMenuBar& bar, CommandHandler handler);

    void SetCheck(int command, bool checked);
    // Gives the radio mark to `command`, taking it from the others of first..last.
    void SetRadio(int first, int last, int command);
    void SetEnabled(int command, bool enabled);
    bool IsChecked(int command) const;
    QAction* Action(int command) const;

private:
    QAction* AddItem(QMenu& menu, const QString& text, int command);
    // Keys that send a command without an item of their own.
    void AddKey(QMenuBar& bar, const QList<QKeySequence>& keys, int command);
    void AddCheckItem(QMenu& menu, const QString& text, int command, bool checked);

    CommandHandler onCommand;
    QHash<int, QAction*> actions;
};
