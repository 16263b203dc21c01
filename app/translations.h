#pragma once

#include <QStringList>

class QCoreApplication;

// The languages the game speaks: its own Russian, and English for everyone else.
enum class GameLanguage { Russian, English };

// The game's language for the desktop's: the first of the languages the
// desktop asks for (best first, as QLocale::uiLanguages gives them) that the
// game speaks, and English when it speaks none of them. Messages in the C or
// POSIX locale (`messagesLocale` is LC_ALL, else LC_MESSAGES, else LANG) are
// the game's own Russian whatever the list says, as gettext ignores LANGUAGE there.
GameLanguage ChooseLanguage(const QString& messagesLocale, const QStringList& uiLanguages);

// Puts the game, its GUI-free layers and Qt's own texts (file dialogs,
// standard buttons, context menus) into the language the desktop asks for.
void InstallTranslations(QCoreApplication& app);
