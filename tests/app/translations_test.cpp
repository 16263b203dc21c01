/*
 * Two things are checked: which language the game picks for a desktop, and whether the English .ts
 * file matches the texts in the code. The first is a table of desktops run through ChooseLanguage.
 * The second lets lupdate bring a copy of the .ts file up to date, and Faults then reads that copy
 * for entries lupdate has marked or left without a translation.
 */
#include "app/translations.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

struct LanguageCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* messagesLocale;
    QStringList uiLanguages;
    GameLanguage expected;
};

// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const LanguageCase& desktop, std::ostream* out)
{
    *out << desktop.name;
}

class LanguageChoice : public testing::TestWithParam<LanguageCase> {};

// What lupdate leaves in a .ts file that the game cannot ship: a text without
// its translation, or one the code no longer has.
struct TsFault {
    QString context;
    QString source;
    QString fault;
};

// Goes through the file once. A context's name comes before its messages and a source before its
// translation, so the last ones read belong to the translation at hand.
std::vector<TsFault> Faults(const QString& tsPath)
{
    QFile file(tsPath);
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << tsPath.toStdString();
    QXmlStreamReader xml(&file);
    std::vector<TsFault> faults;
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            // The attributes are taken first, because readElementText moves the reader on to the
            // closing tag.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            // Tested before the empty text, so a dropped entry is reported as dropped even if it
            // never had a translation.
            if (type == u"vanished" || type == u"obsolete")
                faults.push_back({context, source, QStringLiteral("no longer in the code")});
            else if (type == u"unfinished" || text.isEmpty())
                faults.push_back({context, source, QStringLiteral("not translated")});
        }
    }
    // The loop also ends at an XML error, so a broken file could otherwise pass for one with no
    // faults.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return faults;
}

}  // namespace

// With "de", "de-DE", "ru" the German is passed over and Russian is chosen. If no listed language
// is spoken the answer is English, but the C and POSIX locales and an unset one give Russian, even
// with "en" in the list.
TEST_P(LanguageChoice, FollowsTheDesktopsFirstLanguageThatTheGameSpeaks)
{
    EXPECT_EQ(ChooseLanguage(QString::fromLatin1(GetParam().messagesLocale), GetParam().uiLanguages),
              GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, LanguageChoice,
    testing::Values(
        LanguageCase{"Russian", "ru_RU.UTF-8", {"ru-RU", "ru-Cyrl-RU", "ru"}, GameLanguage::Russian},
        LanguageCase{"RussianOfUkraine", "ru_UA.UTF-8", {"ru-UA", "ru-Cyrl-UA"}, GameLanguage::Russian},
        LanguageCase{"English", "en_US.UTF-8", {"en-US", "en-Latn-US", "en"}, GameLanguage::English},
        LanguageCase{"German", "de_DE.UTF-8", {"de-DE", "de-Latn-DE", "de"}, GameLanguage::English},
        LanguageCase{"GermanThenRussian", "de_DE.UTF-8", {"de", "de-DE", "ru", "ru-RU"}, GameLanguage::Russian},
        LanguageCase{"EnglishBeforeRussian", "ru_RU.UTF-8", {"en", "en-US", "ru-RU"}, GameLanguage::English},
        LanguageCase{"UnknownName", "xx_YY.UTF-8", {"xx-YY"}, GameLanguage::English},
        LanguageCase{"CUtf8", "C.UTF-8", {"C"}, GameLanguage::Russian},
        LanguageCase{"C", "C", {"C"}, GameLanguage::Russian},
        LanguageCase{"Posix", "POSIX", {"C"}, GameLanguage::Russian},
        LanguageCase{"Unset", "", {"C"}, GameLanguage::Russian},
        LanguageCase{"CWithLanguageEnglish", "C", {"en", "en-Latn-US"}, GameLanguage::Russian}),
    [](const auto& test) { return std::string(test.param.name); });

// lupdate, run on the code into a copy of the .ts file, finds nothing to add
// and nothing gone: every text the game shows has its English, and the file
// holds no text the code has dropped.
TEST(Translations, EveryTextOfTheCodeIsTranslatedAndNoOtherOne)
{
    // lupdate rewrites the file it is given, so it works in a folder that is deleted at the end of
    // the test.
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("tessera_en.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESSERA_TS_FILE), copy));
    // Split at each space, so no single option may contain one.
    QStringList arguments = QStringLiteral(TESSERA_LUPDATE_OPTIONS).split(u' ');
    arguments << QStringLiteral("-silent") << QStringLiteral("@" TESSERA_TEXT_SOURCES_LIST) << QStringLiteral("-ts")
              << copy;
    QProcess lupdate;
    // Error output joins the normal output, so readAll below can show both.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TESSERA_LUPDATE), arguments);
    // Also false if lupdate could not be started or took over 30 seconds.
    ASSERT_TRUE(lupdate.waitForFinished(30000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    // Gathers all the faults, so one run lists everything to be mended.
    std::string listed;
    for (const TsFault& fault : Faults(copy)) {
        listed += "  " + fault.context.toStdString() + " \"" + fault.source.toStdString() +
                  "\": " + fault.fault.toStdString() + "\n";
    }
    EXPECT_TRUE(listed.empty()) << TESSERA_TS_FILE << " is out of step with the code:\n"
                                << listed
                                << "Refresh it with `cmake --build build --target update_translations`, give each "
                                   "new text its English and delete the entries marked vanished or obsolete.";
}
