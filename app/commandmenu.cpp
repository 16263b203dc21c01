/*
 * Builds the menu bar once, in the constructor, and turns each triggered action into a call of one
 * handler with a command id. Menu items go through AddItem, which also enters them in `actions`;
 * the methods that mark, enable or query an item find it there by its id. Actions that exist only
 * for their keys hang on the window and are not in that table.
 */
#include "commandmenu.h"

#include "commandids.h"
#include "zoomchoice.h"

#include "engine/seatkinds.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>

// `bar` must already sit in its window, since the key-only actions are added to bar.window(). The
// connections capture `this`, so the object has to stay at its address for as long as the actions
// can fire.
CommandMenu::CommandMenu(QMenuBar& bar, CommandHandler handler) : onCommand(std::move(handler))
{
    QMenu* game = bar.addMenu(tr("Игра"));
    AddItem(*game, tr("Новая"), ID_NEW_GAME)->setShortcuts(QKeySequence::New);
    AddItem(*game, tr("Открыть партию…"), ID_OPEN_GAME)->setShortcuts(QKeySequence::Open);
    AddItem(*game, tr("Сохранить партию…"), ID_SAVE_GAME)->setShortcuts(QKeySequence::Save);
    AddItem(*game, tr("Создать сетевую игру…"), ID_HOST_GAME);
    AddItem(*game, tr("Присоединиться к сетевой игре…"), ID_JOIN_GAME);
    AddCheckItem(*game, tr("Чат сетевой игры"), ID_TOGGLE_CHAT, false);
    Action(ID_TOGGLE_CHAT)->setEnabled(false);  // only at a table
    AddItem(*game, tr("Приглашения…"), ID_SHOW_INVITES)->setEnabled(false);
    AddItem(*game, tr("Отдать место компьютеру"), ID_GIVE_SEAT)->setEnabled(false);
    game->addSeparator();
    AddItem(*game, tr("Отменить ход"), ID_UNDO)->setShortcuts(QKeySequence::Undo);
    AddItem(*game, tr("Повторить ход"), ID_REDO)->setShortcuts(QKeySequence::Redo);
    AddItem(*game, tr("Подсказать ход"), ID_HINT)->setShortcut(Qt::Key_H);
    AddItem(*game, tr("Статистика…"), ID_STATISTICS);
    AddItem(*game, tr("Редактор полей…"), ID_MAP_EDITOR);
    game->addSeparator();
    // Qt shows the text after the tab in the shortcut column; it binds no key.
    AddItem(*game, tr("Выход\tAlt+F4"), ID_APP_EXIT);
    // The desktop's quit keys end the game too, Ctrl+Q where the desktop has
    // none; the item goes on naming the system's close key.
    auto* quit = new QAction(bar.window());
    quit->setShortcuts(QKeySequence::Quit);
    if (quit->shortcuts().isEmpty())
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QObject::connect(quit, &QAction::triggered, quit, [this] { onCommand(ID_APP_EXIT); });
    // The action is in no menu, so its keys work only once a widget holds it.
    bar.window()->addAction(quit);

    QMenu* setup = bar.addMenu(tr("Настройка"));
    AddCheckItem(*setup, tr("Подсказка ходов"), ID_TOGGLE_HINTS, true);
    AddCheckItem(*setup, tr("Показывать путь"), ID_TOGGLE_PATH, false);
    setup->addSeparator();
    QMenu* skins = setup->addMenu(tr("Скин"));
    // An action group is exclusive by default: choosing one skin clears the mark of the others.
    auto* skinGroup = new QActionGroup(skins);
    for (int command = ID_SKIN_FIRST; command <= ID_SKIN_LAST; ++command) {
        // The label is the place in the id range: 32782 gives "1", 32785 gives "4".
        QAction* skin = AddItem(*skins, QString::number(command - ID_SKIN_FIRST + 1), command);
        skin->setCheckable(true);
        skinGroup->addAction(skin);
    }
    // Its id, 32801, lies outside the range of the loop above, so it is added by itself, but to
    // the same group to share the one mark.
    QAction* contrast = AddItem(*skins, tr("Контрастный"), ID_SKIN_CONTRAST);
    contrast->setCheckable(true);
    skinGroup->addAction(contrast);
    AddItem(*setup, tr("Игроки"), ID_PLAYERS);
    AddItem(*setup, tr("Поле игры"), ID_FIELD_SETTINGS);
    setup->addSeparator();
    AddCheckItem(*setup, tr("Последний ход"), ID_TOGGLE_LAST_MOVE, false);
    AddCheckItem(*setup, tr("Цель на поле"), ID_TOGGLE_TARGETS, false);
    AddCheckItem(*setup, tr("История ходов"), ID_TOGGLE_HISTORY, false);
    AddCheckItem(*setup, tr("Звук"), ID_TOGGLE_SOUND, false);
    // AddCheckItem returns nothing, so the action is fetched from the table to get its key.
    actions.value(ID_TOGGLE_SOUND)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    QMenu* levels = setup->addMenu(tr("Сила компьютера"));
    auto* levelGroup = new QActionGroup(levels);
    // The table also serves other kinds of seat; only the computer's entries become items, with
    // the ids the table gives them.
    for (const SeatChoice& level : SEAT_CHOICES) {
        if (level.kind != SEAT_COMPUTER)
            continue;
        QAction* item = AddItem(*levels, tr(level.menuText), level.command);
        item->setCheckable(true);
        // The mark starts on the level of default-constructed settings, until another is set.
        item->setChecked(level.level == GameSettings{}.computerLevel);
        levelGroup->addAction(item);
    }
    QMenu* zooms = setup->addMenu(tr("Масштаб"));
    auto* zoomGroup = new QActionGroup(zooms);
    for (const ZoomChoice& zoom : ZOOMS) {
        QAction* item = AddItem(*zooms, QString::fromUtf8(zoom.text), zoom.command);
        item->setCheckable(true);
        item->setChecked(zoom.command == ID_ZOOM_FIRST);
        zoomGroup->addAction(item);
    }
    // Keys step through the sizes; Ctrl++ as well, where the desktop types it for Ctrl+=.
    AddKey(bar, {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(QKeySequence::ZoomIn)}, ID_ZOOM_IN);
    AddKey(bar, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, ID_ZOOM_OUT);
    AddKey(bar, {QKeySequence(Qt::CTRL | Qt::Key_0)}, ID_ZOOM_RESET);

    QMenu* help = bar.addMenu(tr("Помощь"));
    AddItem(*help, tr("Правила"), ID_RULES)->setShortcuts(QKeySequence::HelpContents);
    AddItem(*help, tr("О игре"), ID_ABOUT);
}

// The action is owned by `menu`. Each id may be added once: a second insert would replace the
// first action in the table, and later marks would miss it.
QAction* CommandMenu::AddItem(QMenu& menu, const QString& text, int command)
{
    QAction* action = menu.addAction(text);
    action->setData(command);
    // Qt flips a checkable action before it emits triggered, so a handler that asks IsChecked gets
    // the new state.
    QObject::connect(action, &QAction::triggered, action, [this, command] { onCommand(command); });
    actions.insert(command, action);
    return action;
}

// These actions belong to the window and stay out of `actions`, so Action gives null for
// ID_ZOOM_IN and the other ids used here.
void CommandMenu::AddKey(QMenuBar& bar, const QList<QKeySequence>& keys, int command)
{
    auto* key = new QAction(bar.window());
    key->setShortcuts(keys);
    QObject::connect(key, &QAction::triggered, key, [this, command] { onCommand(command); });
    bar.window()->addAction(key);
}

void CommandMenu::AddCheckItem(QMenu& menu, const QString& text, int command, bool checked)
{
    QAction* action = AddItem(menu, text, command);
    action->setCheckable(true);
    action->setChecked(checked);
}

// The command must have a menu item, as the pointer is used unchecked. setChecked emits toggled,
// not triggered, so marking an item from code does not call the handler again.
void CommandMenu::SetCheck(int command, bool checked)
{
    actions.value(command)->setChecked(checked);
}

// Each id from `first` to `last` must have an item. With 32782, 32785 and 32784 the skin "3" is
// marked and the other three cleared; a `command` outside the range only clears.
void CommandMenu::SetRadio(int first, int last, int command)
{
    for (int item = first; item <= last; ++item)
        actions.value(item)->setChecked(item == command);
}

void CommandMenu::SetEnabled(int command, bool enabled)
{
    actions.value(command)->setEnabled(enabled);
}

bool CommandMenu::IsChecked(int command) const
{
    return actions.value(command)->isChecked();
}

// Null for an id that has no menu item.
QAction* CommandMenu::Action(int command) const
{
    return actions.value(command);
}
