/*
 * Turns the program's arguments into one CommandLine value, or ends the process with text on the
 * terminal. AsksForText looks at the raw argv and needs no application object. Parse hands the
 * arguments to Qt's parser, answers help and version, then sorts the one positional argument into
 * an invitation or an absolute path; mistakes leave through Refuse.
 */
#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const QString RECORD_SUFFIX = QStringLiteral(".tessera");
const QString FILE_SCHEME = QStringLiteral("file:");

// Never returns, so code after a call can count on the refused case being gone. std::exit does not
// unwind the stack: the caller's locals are not destroyed.
[[noreturn]] void Refuse(const QString& why)
{
    std::fprintf(stderr, "tessera: %s\nTry 'tessera --help' for more information.\n", qPrintable(why));
    std::exit(CommandLine::EXIT_USAGE);
}

}  // namespace

bool CommandLine::AsksForText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], option) == 0)
                return true;
    }
    return false;
}

CommandLine CommandLine::Parse(const QCoreApplication& app, const QString& startFolder)
{
    return Parse(app.arguments(), startFolder);
}

CommandLine CommandLine::Parse(const QStringList& arguments, const QString& startFolder)
{
    // showVersion prints the application's version, so it is set before the parser can answer.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSERA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tessera, a board game for two to four players.\n"
                                                    "With a game record, the game goes on from where the record ends;\n"
                                                    "with a map, a new game starts on that board."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption edit(QStringLiteral("edit"),
                                  QStringLiteral("Open the map editor, on the map FILE if given."));
    parser.addOption(edit);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("a game record (*.tessera) or a map (*.map)"),
                                 QStringLiteral("[FILE]"));
    if (!parser.parse(arguments))
        Refuse(parser.errorText());
    // Answered before the files are counted: `--help a b` prints the help, while `a b` alone is
    // refused.
    if (parser.isSet(help))
        parser.showHelp(EXIT_SUCCESS);
    if (parser.isSet(version))
        parser.showVersion();
    QStringList files = parser.positionalArguments();
    files.removeAll(QString());  // an empty field from a launcher names no file
    if (files.size() > 1)
        Refuse(QStringLiteral("one file at most, not %1").arg(files.size()));
    CommandLine line;
    line.edit = parser.isSet(edit);
    if (files.isEmpty())
        return line;
    const QString& given = files.front();
    // Tested before the path code, which would turn an invitation into a file name under
    // `startFolder`. `file` stays empty in this case.
    if (Invite::LooksLikeInvite(given.toStdString())) {
        if (line.edit)
            Refuse(QStringLiteral("--edit takes a map, not an invitation"));
        Invite::Refusal why{};
        line.invite = Invite::Parse(given.toStdString(), why);
        if (!line.invite)
            Refuse(QString::fromStdString(std::string(Invite::Explain(why))));
        return line;
    }
    const QUrl url(given);
    const bool fileUrl = given.startsWith(FILE_SCHEME, Qt::CaseInsensitive) && url.isLocalFile();
    // From /home/u, ../maps/a.map becomes /home/maps/a.map; an absolute path keeps its root. Only
    // a file: URL is percent-decoded, so %20 in a plain path stays as typed.
    line.file = QDir::cleanPath(QDir(startFolder).absoluteFilePath(fileUrl ? url.toLocalFile() : given));
    if (line.edit && line.IsRecord())
        Refuse(QStringLiteral("--edit takes a map, not a game record"));
    return line;
}

bool CommandLine::IsRecord() const
{
    // Goes by the name alone, in any letter case; an empty `file` is no record.
    return file.endsWith(RECORD_SUFFIX, Qt::CaseInsensitive);
}
