#include "commandmenu.h"

#include "commandids.h"
#include "computerlevel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>

CommandMenu::CommandMenu(QMenuBar& bar, CommandHandler handler) : onCommand(std::move(handler))
{
    QMenu* game = bar.addMenu(QStringLiteral("Игра"));
    AddItem(*game, QStringLiteral("Новая"), ID_NEW_GAME)->setShortcuts(QKeySequence::New);
    game->addSeparator();
    AddItem(*game, QStringLiteral("Отменить ход"), ID_UNDO)->setShortcuts(QKeySequence::Undo);
    AddItem(*game, QStringLiteral("Повторить ход"), ID_REDO)->setShortcuts(QKeySequence::Redo);
    AddItem(*game, QStringLiteral("Подсказать ход"), ID_HINT)->setShortcut(Qt::Key_H);
    AddItem(*game, QStringLiteral("Статистика…"), ID_STATISTICS);
    game->addSeparator();
    AddItem(*game, QStringLiteral("Выход\tAlt+F4"), ID_APP_EXIT);
    // The desktop's quit keys end the game too, Ctrl+Q where the desktop has
    // none; the item goes on naming the system's close key.
    auto* quit = new QAction(bar.window());
    quit->setShortcuts(QKeySequence::Quit);
    if (quit->shortcuts().isEmpty()) {
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
    QObject::connect(quit, &QAction::triggered, quit, [this] { onCommand(ID_APP_EXIT); });
    bar.window()->addAction(quit);

    QMenu* setup = bar.addMenu(QStringLiteral("Настройка"));
    AddCheckItem(*setup, QStringLiteral("Подсказка ходов"), ID_TOGGLE_HINTS, true);
    AddCheckItem(*setup, QStringLiteral("Показывать путь"), ID_TOGGLE_PATH, false);
    setup->addSeparator();
    QMenu* skins = setup->addMenu(QStringLiteral("Скин"));
    auto* skinGroup = new QActionGroup(skins);
    for (int command = ID_SKIN_FIRST; command <= ID_SKIN_LAST; ++command) {
        QAction* skin = AddItem(*skins, QString::number(command - ID_SKIN_FIRST + 1), command);
        skin->setCheckable(true);
        skinGroup->addAction(skin);
    }
    AddItem(*setup, QStringLiteral("Игроки"), ID_PLAYERS);
    AddItem(*setup, QStringLiteral("Поле игры"), ID_FIELD_SETTINGS);
    setup->addSeparator();
    AddCheckItem(*setup, QStringLiteral("Последний ход"), ID_TOGGLE_LAST_MOVE, false);
    AddCheckItem(*setup, QStringLiteral("Цель на поле"), ID_TOGGLE_TARGETS, false);
    QMenu* levels = setup->addMenu(QStringLiteral("Сила компьютера"));
    auto* levelGroup = new QActionGroup(levels);
    for (const LevelChoice& level : COMPUTER_LEVELS) {
        QAction* item = AddItem(*levels, QString::fromUtf8(level.text), level.command);
        item->setCheckable(true);
        item->setChecked(level.command == ID_LEVEL_FIRST);
        levelGroup->addAction(item);
    }

    QMenu* help = bar.addMenu(QStringLiteral("Помощь"));
    AddItem(*help, QStringLiteral("Правила"), ID_RULES)->setShortcuts(QKeySequence::HelpContents);
    AddItem(*help, QStringLiteral("О игре"), ID_ABOUT);
}

QAction* CommandMenu::AddItem(QMenu& menu, const QString& text, int command)
{
    QAction* action = menu.addAction(text);
    action->setData(command);
    QObject::connect(action, &QAction::triggered, action, [this, command] { onCommand(command); });
    actions.insert(command, action);
    return action;
}

void CommandMenu::AddCheckItem(QMenu& menu, const QString& text, int command, bool checked)
{
    QAction* action = AddItem(menu, text, command);
    action->setCheckable(true);
    action->setChecked(checked);
}

void CommandMenu::SetCheck(int command, bool checked)
{
    actions.value(command)->setChecked(checked);
}

void CommandMenu::SetRadio(int first, int last, int command)
{
    for (int item = first; item <= last; ++item) {
        actions.value(item)->setChecked(item == command);
    }
}

void CommandMenu::SetEnabled(int command, bool enabled)
{
    actions.value(command)->setEnabled(enabled);
}

bool CommandMenu::IsChecked(int command) const
{
    return actions.value(command)->isChecked();
}

QAction* CommandMenu::Action(int command) const
{
    return actions.value(command);
}
