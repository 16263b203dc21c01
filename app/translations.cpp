#include "translations.h"

#include "platform/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

constexpr const char* GAME_ENGLISH = ":/i18n/tessera_en.qm";
constexpr const char* QT_RUSSIAN = "qtbase_ru";

void Install(QCoreApplication& app, const QString& file, const QString& folder = {})
{
    auto* translator = new QTranslator(&app);
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

// The locale that messages follow, as the C library picks it.
QString MessagesLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool IsCLocale(const QString& name)
{
    return name.isEmpty() || name == u"C" || name == u"POSIX" || name.startsWith(u"C.") || name.startsWith(u"C@");
}

}  // namespace

GameLanguage ChooseLanguage(const QString& messagesLocale, const QStringList& uiLanguages)
{
    if (IsCLocale(messagesLocale))
        return GameLanguage::Russian;
    for (const QString& name : uiLanguages) {
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Russian)
            return GameLanguage::Russian;
        if (language == QLocale::English)
            return GameLanguage::English;
    }
    return GameLanguage::English;
}

// Russian needs no translation of the game's texts, only of Qt's, which are
// English in their own right; without Debian's Qt translations they stay so.
void InstallTranslations(QCoreApplication& app)
{
    if (ChooseLanguage(MessagesLocale(), QLocale::system().uiLanguages()) == GameLanguage::English) {
        Install(app, QString::fromLatin1(GAME_ENGLISH));
        // The pictures with words in them follow the game's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    } else {
        Install(app, QString::fromLatin1(QT_RUSSIAN), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    SetTranslationHook(
        [](const char* scope, const char* text) { return QCoreApplication::translate(scope, text).toStdString(); });
}
