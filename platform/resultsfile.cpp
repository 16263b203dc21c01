/*
 * Keeps the results in one text file, opened afresh by its stored path in each call, so no handle
 * stays open in between.
 */
#include "resultsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

ResultsFile::ResultsFile() : ResultsFile(StandardPath()) {}

ResultsFile::ResultsFile(QString file) : path(std::move(file)) {}

QString ResultsFile::StandardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tessera/results");
}

bool ResultsFile::Append(std::string_view line) const
{
    // Opening a file does not create its folder, so the folder must be made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const std::string text = std::string(line) + "\n";
    const bool written = file.write(text.data(), qint64(text.size())) == qint64(text.size());
    // Both results count, as buffered bytes may fail only when flushed.
    return file.flush() && written;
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
    if (!QFileInfo::exists(path))
        return true;
    // The old results stay in place until commit replaces them with the new, empty file.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.commit();
}
