/*
 * Keeps result lines in one file whose path is set at construction. Append and Clear encode that
 * path for the file system and use the checked writers of wholefile.h, while Content reads through
 * Qt.
 */
#include "resultsfile.h"

#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

ResultsFile::ResultsFile() : ResultsFile(StandardPath()) {}

ResultsFile::ResultsFile(QString file) : path(std::move(file)) {}

QString ResultsFile::StandardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tessera/results");
}

bool ResultsFile::Append(std::string_view line) const
{
    std::string why;
    return Append(line, why);
}

bool ResultsFile::Append(std::string_view line, std::string& why) const
{
    // If the folder cannot be made, AppendLine fails to open the file and fills `why`.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AppendLine(QFile::encodeName(path).toStdString(), line, why);
}

std::string ResultsFile::Content() const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

bool ResultsFile::Clear() const
{
    std::string why;
    return Clear(why);
}

bool ResultsFile::Clear(std::string& why) const
{
    // A missing file counts as cleared and is not created.
    return !QFileInfo::exists(path) || WriteWholeFile(QFile::encodeName(path).toStdString(), {}, why);
}
