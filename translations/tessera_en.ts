<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BoardAccessible</name>
    <message>
        <source>%1: вне доски</source>
        <translation>%1: off the board</translation>
    </message>
    <message>
        <source>%1: сюда может пойти выбранная фишка, цель игрока %2</source>
        <translation>%1: the selected piece can go here, target of player %2</translation>
    </message>
    <message>
        <source>%1: сюда может пойти выбранная фишка</source>
        <translation>%1: the selected piece can go here</translation>
    </message>
    <message>
        <source>%1: пустая клетка, цель игрока %2</source>
        <translation>%1: empty square, target of player %2</translation>
    </message>
    <message>
        <source>%1: пустая клетка</source>
        <translation>%1: empty square</translation>
    </message>
    <message>
        <source>%1: препятствие</source>
        <translation>%1: stone</translation>
    </message>
    <message>
        <source>%1: выбранная фишка игрока %2</source>
        <translation>%1: selected piece of player %2</translation>
    </message>
    <message>
        <source>%1: фишка игрока %2</source>
        <translation>%1: piece of player %2</translation>
    </message>
    <message>
        <source>Стоит на цели игрока %1.</source>
        <translation>Stands on a target of player %1.</translation>
    </message>
    <message>
        <source>Отмечен последний ход.</source>
        <translation>Marked as the last move.</translation>
    </message>
    <message>
        <source>Сюда советует пойти подсказка.</source>
        <translation>The hint suggests moving here.</translation>
    </message>
    <message>
        <source>Доска «%1»</source>
        <translation>Board “%1”</translation>
    </message>
</context>
<context>
    <name>CAboutDlg</name>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Версия 1.03 от 27 февраля 2000 г.</source>
        <translation>Version 1.03 of 27 February 2000</translation>
    </message>
    <message>
        <source>Настольная игра для 2-4 игроков</source>
        <translation>A board game for 2-4 players</translation>
    </message>
    <message>
        <source>Сделано командой Тессеры</source>
        <translation>Made by the Tessera team</translation>
    </message>
    <message>
        <source>Для Linux, на Qt 6</source>
        <translation>For Linux, on Qt 6</translation>
    </message>
</context>
<context>
    <name>CFieldDlg</name>
    <message>
        <source>Плохой файл</source>
        <translation>Bad file</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Поле игры</source>
        <translation>Game board</translation>
    </message>
    <message>
        <source>Дигональные ходы</source>
        <translation>Diagonal moves</translation>
    </message>
    <message>
        <source>Подсказка ходов</source>
        <translation>Move hints</translation>
    </message>
    <message>
        <source>Опции игры</source>
        <translation>Game options</translation>
    </message>
    <message>
        <source>Цель</source>
        <translation>Target</translation>
    </message>
</context>
<context>
    <name>CGame</name>
    <message>
        <source>Поздравление</source>
        <translation>Congratulations</translation>
    </message>
</context>
<context>
    <name>CHostGameDlg</name>
    <message>
        <source>Создать сетевую игру</source>
        <translation>Host a network game</translation>
    </message>
    <message>
        <source>Поле:</source>
        <translation>Map:</translation>
    </message>
    <message>
        <source>Ходы по диагонали:</source>
        <translation>Diagonal moves:</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Этот игрок</source>
        <translation>This player</translation>
    </message>
    <message>
        <source>Игрок по сети</source>
        <translation>Network player</translation>
    </message>
    <message>
        <source>Компьютер: %1</source>
        <translation>Computer: %1</translation>
    </message>
    <message>
        <source>Игрок %1:</source>
        <translation>Player %1:</translation>
    </message>
    <message>
        <source>Создать</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CInvitesDlg</name>
    <message>
        <source>Приглашения</source>
        <translation>Invites</translation>
    </message>
    <message>
        <source>За столом нет игроков по сети.</source>
        <translation>The table has no network players.</translation>
    </message>
    <message>
        <source>Игрок %1:</source>
        <translation>Player %1:</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>CJoinGameDlg</name>
    <message>
        <source>Присоединиться к сетевой игре</source>
        <translation>Join a network game</translation>
    </message>
    <message>
        <source>Столы в локальной сети:</source>
        <translation>Tables on the local network:</translation>
    </message>
    <message>
        <source>Адрес или приглашение:</source>
        <translation>Address or invite:</translation>
    </message>
    <message>
        <source>Присоединиться</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Занять свободное место</source>
        <translation>Take a free seat</translation>
    </message>
</context>
<context>
    <name>CMain</name>
    <message>
        <source>Тессера</source>
        <translation>Tessera</translation>
    </message>
    <message>
        <source>Cool</source>
        <extracomment>The status pane&apos;s first text, before the first game starts.</extracomment>
        <translation>Cool</translation>
    </message>
    <message>
        <source>Немогу найти файл std.map</source>
        <translation>Cannot find the file std.map</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Партии Тессеры (*.tessera)</source>
        <translation>Tessera games (*.tessera)</translation>
    </message>
    <message>
        <source>Не удалось открыть партию %1:
%2</source>
        <translation>Cannot open the game %1:
%2</translation>
    </message>
    <message>
        <source>Не удалось сохранить партию %1:
%2</source>
        <translation>Cannot save the game %1:
%2</translation>
    </message>
    <message>
        <source>Не удалось загрузить поле %1:
%2</source>
        <translation>Cannot load the board %1:
%2</translation>
    </message>
    <message>
        <source>Сохранить партию</source>
        <translation>Save Game</translation>
    </message>
    <message>
        <source>Открыть партию</source>
        <translation>Open Game</translation>
    </message>
    <message>
        <source>Не удалось сохранить настройки в %1:
%2</source>
        <translation>Cannot save the settings in %1:
%2</translation>
    </message>
    <message>
        <source>Тессера: %1</source>
        <translation>Tessera: %1</translation>
    </message>
    <message>
        <source>Не удалось создать сетевую игру:
%1</source>
        <translation>Could not host the network game:
%1</translation>
    </message>
    <message>
        <source>Стол открыт: %1</source>
        <translation>The table is open: %1</translation>
    </message>
    <message>
        <source>%1 — свободных мест: %2</source>
        <translation>%1 — free seats: %2</translation>
    </message>
    <message>
        <source>Не удалось присоединиться к столу:
%1</source>
        <translation>Could not join the table:
%1</translation>
    </message>
</context>
<context>
    <name>CPlayersDlg</name>
    <message>
        <source>Игроки</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Человек</source>
        <translation>Human</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Игрок %1</source>
        <translation>Player %1</translation>
    </message>
</context>
<context>
    <name>CRulesDlg</name>
    <message>
        <source>Ошибка: не найден файл Tessera.txt</source>
        <translation>Error: the file Tessera.en.txt is missing</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tessera.txt</source>
        <extracomment>The rules file in this language, beside the Russian Tessera.txt.</extracomment>
        <translation>Tessera.en.txt</translation>
    </message>
</context>
<context>
    <name>CStatisticsDlg</name>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Карта:</source>
        <translation>Map:</translation>
    </message>
    <message>
        <source>Игроки:</source>
        <translation>Players:</translation>
    </message>
    <message>
        <source>Показатель</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Итоги</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Сбросить</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Не прочитано строк файла: %1</source>
        <translation>Lines of the file not read: %1</translation>
    </message>
    <message>
        <source>человек</source>
        <translation>human</translation>
    </message>
    <message>
        <source>простой</source>
        <translation>simple</translation>
    </message>
    <message>
        <source>сильный</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>, без диагональных ходов</source>
        <translation>, no diagonal moves</translation>
    </message>
    <message>
        <source>Все вместе</source>
        <translation>All together</translation>
    </message>
    <message>
        <source>Результатов пока нет</source>
        <translation>No results yet</translation>
    </message>
    <message>
        <source>Сыграно партий</source>
        <translation>Games played</translation>
    </message>
    <message>
        <source>Доиграно</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Брошено</source>
        <translation>Given up</translation>
    </message>
    <message>
        <source>Побед игрока %1 (%2)</source>
        <translation>Wins of player %1 (%2)</translation>
    </message>
    <message>
        <source>Побед игрока %1</source>
        <translation>Wins of player %1</translation>
    </message>
    <message>
        <source>Побед людей над простым компьютером</source>
        <translation>Human wins against the simple computer</translation>
    </message>
    <message>
        <source>Побед людей над сильным компьютером</source>
        <translation>Human wins against the strong computer</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Побед людей подряд сейчас</source>
        <translation>Human wins in a row now</translation>
    </message>
    <message>
        <source>Самая длинная серия побед людей</source>
        <translation>Longest run of human wins</translation>
    </message>
    <message>
        <source>Победа человека за меньше всего ходов</source>
        <translation>Human win in the fewest moves</translation>
    </message>
    <message>
        <source>Самая быстрая победа человека</source>
        <translation>Fastest human win</translation>
    </message>
    <message>
        <source>Доля побед, 95 % интервал</source>
        <translation>Share of the wins, 95 % interval</translation>
    </message>
    <message>
        <source>Длина партий в ходах</source>
        <translation>Game lengths in moves</translation>
    </message>
    <message>
        <source>игрок %1: %2 из %3</source>
        <translation>player %1: %2 of %3</translation>
    </message>
    <message>
        <source>График: доли побед и длина партий</source>
        <translation>Chart: shares of the wins and game lengths</translation>
    </message>
    <message>
        <source>Удалить результаты всех сыгранных партий?</source>
        <translation>Delete the results of every game played?</translation>
    </message>
    <message>
        <source>Не удалось очистить файл результатов %1:
%2</source>
        <translation>Cannot clear the results file %1:
%2</translation>
    </message>
    <message>
        <source>лёгкий</source>
        <translation>easy</translation>
    </message>
    <message>
        <source>Побед людей над лёгким компьютером</source>
        <translation>Human wins against the easy computer</translation>
    </message>
</context>
<context>
    <name>CanvasAccessible</name>
    <message>
        <source>Рисуемое поле «%1»</source>
        <translation>Map being drawn “%1”</translation>
    </message>
    <message>
        <source>нет клетки</source>
        <translation>no square</translation>
    </message>
    <message>
        <source>пустая клетка</source>
        <translation>empty square</translation>
    </message>
    <message>
        <source>камень</source>
        <translation>stone</translation>
    </message>
    <message>
        <source>старт игрока %1</source>
        <translation>start of player %1</translation>
    </message>
    <message>
        <source>%1, цель игрока %2</source>
        <translation>%1, target of player %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>ChatPane</name>
    <message>
        <source>Чат</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>Сказать в чат</source>
        <translation>Say in the chat</translation>
    </message>
    <message>
        <source>Игрок %1</source>
        <translation>Player %1</translation>
    </message>
    <message>
        <source>Зритель</source>
        <translation>Spectator</translation>
    </message>
</context>
<context>
    <name>CheckTexts</name>
    <message>
        <source>Игра не примет это поле: %1</source>
        <translation>The game will not take this map: %1</translation>
    </message>
    <message>
        <source>Записанное поле читается иначе.</source>
        <translation>The map reads back differently once written.</translation>
    </message>
    <message>
        <source>У игрока %1 стартов: %2, целей: %3.</source>
        <translation>Player %1 has %2 starts and %3 targets.</translation>
    </message>
    <message>
        <source>У игрока %1 фишек: %2, у игрока 1: %3.</source>
        <translation>Player %1 has %2 pieces, player 1 has %3.</translation>
    </message>
    <message>
        <source>Фишка игрока %1 на %2 не доходит ни до одной своей цели.</source>
        <translation>The piece of player %1 on %2 reaches none of its targets.</translation>
    </message>
    <message>
        <source>Фишка игрока %1 на %2 не доходит до своих целей без диагональных прыжков.</source>
        <translation>The piece of player %1 on %2 reaches none of its targets without diagonal jumps.</translation>
    </message>
    <message>
        <source>Игрок %1: шагов до целей — %2.</source>
        <translation>Player %1: %2 steps to the targets.</translation>
    </message>
    <message>
        <source>Игрок %1: шаги до целей не сосчитать.</source>
        <translation>Player %1: the steps to the targets cannot be counted.</translation>
    </message>
    <message>
        <source>Всем игрокам идти поровну.</source>
        <translation>Every player has equally far to go.</translation>
    </message>
    <message>
        <source>Нечестно: игрокам идти неодинаково.</source>
        <translation>Unfair: the players have unequally far to go.</translation>
    </message>
    <message>
        <source>Поле годится для игры.</source>
        <translation>The map is fit to play.</translation>
    </message>
    <message>
        <source>Ошибок: %1.</source>
        <translation>Faults: %1.</translation>
    </message>
</context>
<context>
    <name>CommandMenu</name>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Новая</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Отменить ход</source>
        <translation>Undo Move</translation>
    </message>
    <message>
        <source>Повторить ход</source>
        <translation>Redo Move</translation>
    </message>
    <message>
        <source>Подсказать ход</source>
        <translation>Suggest Move</translation>
    </message>
    <message>
        <source>Выход	Alt+F4</source>
        <translation>Exit	Alt+F4</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Подсказка ходов</source>
        <translation>Move Hints</translation>
    </message>
    <message>
        <source>Показывать путь</source>
        <translation>Show Path</translation>
    </message>
    <message>
        <source>Скин</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>Игроки</source>
        <translation>Players</translation>
    </message>
    <message>
        <source>Поле игры</source>
        <translation>Game Board</translation>
    </message>
    <message>
        <source>Последний ход</source>
        <translation>Last Move</translation>
    </message>
    <message>
        <source>Цель на поле</source>
        <translation>Targets on Board</translation>
    </message>
    <message>
        <source>Сила компьютера</source>
        <translation>Computer Strength</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Правила</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>О игре</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Простой</source>
        <translation>Simple</translation>
    </message>
    <message>
        <source>Сильный</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>Контрастный</source>
        <translation>High Contrast</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Открыть партию…</source>
        <translation>Open Game…</translation>
    </message>
    <message>
        <source>Сохранить партию…</source>
        <translation>Save Game…</translation>
    </message>
    <message>
        <source>История ходов</source>
        <translation>Move History</translation>
    </message>
    <message>
        <source>Статистика…</source>
        <translation>Statistics…</translation>
    </message>
    <message>
        <source>Лёгкий</source>
        <translation>Easy</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Редактор полей…</source>
        <translation>Map Editor…</translation>
    </message>
    <message>
        <source>Создать сетевую игру…</source>
        <translation>Host a network game…</translation>
    </message>
    <message>
        <source>Присоединиться к сетевой игре…</source>
        <translation>Join a network game…</translation>
    </message>
    <message>
        <source>Чат сетевой игры</source>
        <translation>Network game chat</translation>
    </message>
    <message>
        <source>Приглашения…</source>
        <translation>Invites…</translation>
    </message>
    <message>
        <source>Отдать место компьютеру</source>
        <translation>Give the seat to the computer</translation>
    </message>
</context>
<context>
    <name>FileRefusal</name>
    <message>
        <source>это папка</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>символические ссылки на этом пути замкнуты в кольцо</source>
        <translation>the symbolic links on this path run in a loop</translation>
    </message>
    <message>
        <source>это символическая ссылка на файл, которого нет</source>
        <translation>it is a symbolic link to a file that does not exist</translation>
    </message>
    <message>
        <source>нет разрешения на чтение</source>
        <translation>there is no permission to read it</translation>
    </message>
    <message>
        <source>это не обычный файл, а канал или устройство</source>
        <translation>it is not a regular file but a pipe or a device</translation>
    </message>
</context>
<context>
    <name>FileStore</name>
    <message>
        <source>Не удалось записать результат партии в %1:
%2</source>
        <translation>Cannot write the result of the game to %1:
%2</translation>
    </message>
    <message>
        <source>Не удалось сохранить незаконченную партию в %1:
%2</source>
        <translation>Cannot keep the unfinished game in %1:
%2</translation>
    </message>
    <message>
        <source>В папку данных %1 нельзя записать:
%2
Незаконченная партия и результаты партий сохраняться не будут.</source>
        <translation>The data folder %1 cannot be written to:
%2
The unfinished game and the results of games will not be kept.</translation>
    </message>
</context>
<context>
    <name>MapEditWindow</name>
    <message>
        <source>Поля (*.map *.MAP)</source>
        <translation>Maps (*.map *.MAP)</translation>
    </message>
    <message>
        <source>Отразить слева направо</source>
        <translation>Mirror Left to Right</translation>
    </message>
    <message>
        <source>Отразить сверху вниз</source>
        <translation>Mirror Top to Bottom</translation>
    </message>
    <message>
        <source>Отразить в обе стороны</source>
        <translation>Mirror Both Ways</translation>
    </message>
    <message>
        <source>Повернуть на пол-оборота</source>
        <translation>Half Turn</translation>
    </message>
    <message>
        <source>Новое поле</source>
        <translation>New map</translation>
    </message>
    <message>
        <source>Поле</source>
        <translation>Map</translation>
    </message>
    <message>
        <source>Новое…</source>
        <translation>New…</translation>
    </message>
    <message>
        <source>Открыть…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Попробовать</source>
        <translation>Try</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Размер…</source>
        <translation>Size…</translation>
    </message>
    <message>
        <source>Старты и цели игрока инструмента — остальным игрокам</source>
        <translation>The starts and targets of the tool&apos;s player, copied to the other players</translation>
    </message>
    <message>
        <source>Инструмент</source>
        <translation>Tool</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Игроков:</source>
        <translation>Players:</translation>
    </message>
    <message>
        <source>Число игроков</source>
        <translation>Number of players</translation>
    </message>
    <message>
        <source>Фишек у каждого:</source>
        <translation>Pieces each:</translation>
    </message>
    <message>
        <source>Число фишек</source>
        <translation>Number of pieces</translation>
    </message>
    <message>
        <source>Размер:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Пустая клетка</source>
        <translation>Empty square</translation>
    </message>
    <message>
        <source>Нет клетки</source>
        <translation>No square</translation>
    </message>
    <message>
        <source>Камень</source>
        <translation>Stone</translation>
    </message>
    <message>
        <source>Старт игрока %1</source>
        <translation>Start of player %1</translation>
    </message>
    <message>
        <source>Цель игрока %1</source>
        <translation>Target of player %1</translation>
    </message>
    <message>
        <source>Инструмент:</source>
        <translation>Tool:</translation>
    </message>
    <message>
        <source>Проверка:</source>
        <translation>Check:</translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Не удалось открыть поле %1:
%2</source>
        <translation>Could not open the map %1:
%2</translation>
    </message>
    <message>
        <source>Не удалось сохранить поле %1:
%2</source>
        <translation>Could not save the map %1:
%2</translation>
    </message>
    <message>
        <source>%1 × %2</source>
        <translation>%1 × %2</translation>
    </message>
    <message>
        <source>Рисование</source>
        <translation>Painting</translation>
    </message>
    <message>
        <source>Отражение</source>
        <translation>Mirroring</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Открыть поле</source>
        <translation>Open Map</translation>
    </message>
    <message>
        <source>Сохранить поле</source>
        <translation>Save Map</translation>
    </message>
    <message>
        <source>Редактор полей — %1[*]</source>
        <translation>Map Editor — %1[*]</translation>
    </message>
    <message>
        <source>Сохранить изменения поля?</source>
        <translation>Save the changes to the map?</translation>
    </message>
</context>
<context>
    <name>MapSizeDialog</name>
    <message>
        <source>Новое поле</source>
        <translation>New map</translation>
    </message>
    <message>
        <source>Размер поля</source>
        <translation>Map size</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Игроков:</source>
        <translation>Players:</translation>
    </message>
    <message>
        <source>Фишек у каждого:</source>
        <translation>Pieces each:</translation>
    </message>
</context>
<context>
    <name>MoveHistoryList</name>
    <message>
        <source>История ходов</source>
        <translation>Move History</translation>
    </message>
</context>
<context>
    <name>Narration</name>
    <message>
        <source>%1 выбрана; ходов нет</source>
        <translation>%1 selected; no moves</translation>
    </message>
    <message>
        <source>%1 выбрана; ходы: %2</source>
        <translation>%1 selected; moves: %2</translation>
    </message>
    <message>
        <source>Выбор снят</source>
        <translation>Selection dropped</translation>
    </message>
    <message>
        <source>Игрок %1: %2</source>
        <translation>Player %1: %2</translation>
    </message>
    <message>
        <source>Игрок %1, компьютер: %2</source>
        <translation>Player %1, computer: %2</translation>
    </message>
    <message>
        <source>Ход %1, игрок %2: %3</source>
        <translation>Move %1, player %2: %3</translation>
    </message>
    <message>
        <source>Ход %1, игрок %2, компьютер: %3</source>
        <translation>Move %1, player %2, computer: %3</translation>
    </message>
    <message>
        <source>Игроку %1 некуда пойти, партия окончена</source>
        <translation>Player %1 has no move, the game is over</translation>
    </message>
    <message>
        <source>Подсказка: фишка %1 на %2</source>
        <translation>Hint: the piece on %1 to %2</translation>
    </message>
    <message>
        <source>Ходов ещё не было</source>
        <translation>No moves yet</translation>
    </message>
    <message>
        <source>Последний ход: %1</source>
        <translation>Last move: %1</translation>
    </message>
    <message>
        <source>Ход отменён</source>
        <translation>Move taken back</translation>
    </message>
    <message>
        <source>Ход повторён</source>
        <translation>Move played again</translation>
    </message>
    <message>
        <source>Новая игра на поле «%1»</source>
        <translation>New game on the board “%1”</translation>
    </message>
    <message>
        <source>Открыта партия на поле «%1», сыграно ходов: %2</source>
        <translation>Game opened on the board “%1”, moves played: %2</translation>
    </message>
    <message>
        <source>Продолжена прерванная партия на поле «%1», сыграно ходов: %2</source>
        <translation>Unfinished game resumed on the board “%1”, moves played: %2</translation>
    </message>
    <message>
        <source>Игрок %1: фишки %2; все цели заняты</source>
        <translation>Player %1: pieces %2; every target taken</translation>
    </message>
    <message>
        <source>Игрок %1: фишки %2; пустые цели %3</source>
        <translation>Player %1: pieces %2; empty targets %3</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>записанное не читается</source>
        <translation>what was written does not read back</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Ходит игрок %d </source>
        <translation>Player %d to move </translation>
    </message>
    <message>
        <source>Победил игрок %d </source>
        <translation>Player %d has won </translation>
    </message>
</context>
<context>
    <name>TableGame</name>
    <message>
        <source>Ход отклонён: сейчас ходит другой игрок</source>
        <translation>Move refused: another player is to move</translation>
    </message>
    <message>
        <source>Ход отклонён: правила не разрешают такой ход</source>
        <translation>Move refused: the rules do not allow that move</translation>
    </message>
    <message>
        <source>Зритель только смотрит</source>
        <translation>A spectator only watches</translation>
    </message>
    <message>
        <source>Ход отклонён: игра окончена</source>
        <translation>Move refused: the game is over</translation>
    </message>
    <message>
        <source>Нет связи со столом, снова через %1 с</source>
        <translation>Table unreachable, trying again in %1 s</translation>
    </message>
    <message>
        <source>Сетевая игра окончена: %1</source>
        <translation>The network game has ended: %1</translation>
    </message>
    <message>
        <source>Игрок %1 не на связи %2 из %3</source>
        <translation>Player %1 away %2 of %3</translation>
    </message>
    <message>
        <source>Ваше место отдано, теперь вы зритель</source>
        <translation>Your seat was given away; you are watching now</translation>
    </message>
    <message>
        <source>Игрок %1 — теперь компьютер</source>
        <translation>Player %1 is the computer now</translation>
    </message>
    <message>
        <source>Место игрока %1 ждёт нового игрока</source>
        <translation>Player %1's seat waits for a new player</translation>
    </message>
</context>
<context>
    <name>WriteFailures</name>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
</context>
</TS>
