#include "commandmenu.h"

#include "commandids.h"

#include <QAction>
#include <QActionGroup>
#include <QMenuBar>

CommandMenu::CommandMenu(QMenuBar& bar, CommandHandler handler) : onCommand(std::move(handler))
{
    QMenu* game = bar.addMenu(QStringLiteral("Игра"));
    AddItem(*game, QStringLiteral("Новая"), ID_NEW_GAME);
    AddItem(*game, QStringLiteral("Выход\tAlt+F4"), ID_APP_EXIT);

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

    QMenu* help = bar.addMenu(QStringLiteral("Помощь"));
    AddItem(*help, QStringLiteral("Правила"), ID_RULES);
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

bool CommandMenu::IsChecked(int command) const
{
    return actions.value(command)->isChecked();
}

QAction* CommandMenu::Action(int command) const
{
    return actions.value(command);
}
