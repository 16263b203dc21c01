#include "filestore.h"

#include "filerefusal.h"
#include "recordlimit.h"
#include "regularfile.h"
#include "resultsfile.h"
#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// The files of the data folder: records (the kept game) and the results.
constexpr std::string_view RECORD_FILE_END = ".tessera";
constexpr std::string_view RESULTS_NAME = "results";
// A write in progress touches its temporary file all the time; one left alone
// this long was left by a write that was killed.
constexpr std::chrono::minutes STALE_TEMPORARY_AGE{10};

}  // namespace

void FileStore::AppendResult(std::string_view line)
{
    const ResultsFile file;
    std::string reason;
    if (file.Append(line, reason)) {
        failures.Written(file.Path());
        return;
    }
    const QString why = QString::fromLocal8Bit(reason);
    failures.Failed(
        file.Path(), why,
        tr("Не удалось записать результат партии в %1:\n%2").arg(QDir::toNativeSeparators(file.Path()), why));
}

// A window that owns no kept game, started on a file or a refused record, removes none.
bool FileStore::Keep(const std::string& record)
{
    QString path = kept.Path().isEmpty() ? KeptGame::FirstPath() : kept.Path();
    QString why;
    if (kept.Write([&](const QString& owned) {
            path = owned;
            return WriteRecord(owned, record, why);
        })) {
        failures.Written(path);
        return true;
    }
    // No name could be owned, so nothing was written: the game written beside
    // the name, and removed, draws the system's reason; a folder that takes it
    // has every name taken.
    if (why.isEmpty()) {
        const std::string reason = WriteFailureReason(QFile::encodeName(path).toStdString(), record);
        why = QString::fromLocal8Bit(reason.empty() ? std::strerror(EEXIST) : reason.c_str());
    }
    failures.Failed(path, why,
                    tr("Не удалось сохранить незаконченную партию в %1:\n%2").arg(QDir::toNativeSeparators(path), why));
    return false;
}

void FileStore::DropKept()
{
    kept.Remove();
}

bool FileStore::Resume(const std::function<bool(const std::string& record)>& take)
{
    return kept.Resume([&](const QString& path) {
        std::string record;
        QString why;
        return ReadRecord(path, record, why) && take(record);
    });
}

void FileStore::CheckDataFolder(const QString& settingsPath)
{
    const QString folder = QFileInfo(KeptGame::FirstPath()).path();
    const std::string set = KeptGame::SetAsidePath(QString()).toStdString();
    RemoveStaleTemporaries(
        QFile::encodeName(folder).toStdString(),
        [&](std::string_view name) {
            std::string_view final;
            return IsTemporaryName(name, final) && !name.ends_with(set) &&
                   (final.ends_with(RECORD_FILE_END) || final == RESULTS_NAME);
        },
        STALE_TEMPORARY_AGE);
    // The settings' own, from QSettings or from a save of them that was killed.
    const QFileInfo settings(settingsPath);
    const std::string settingsName = settings.fileName().toStdString();
    RemoveStaleTemporaries(
        QFile::encodeName(settings.path()).toStdString(),
        [&](std::string_view name) {
            std::string_view final;
            return IsTemporaryName(name, final) && final == settingsName;
        },
        STALE_TEMPORARY_AGE);
    std::string why;
    if (!UsableFolder(QFile::encodeName(folder).toStdString(), why))
        failures.FolderFailed(folder, tr("В папку данных %1 нельзя записать:\n%2\n"
                                         "Незаконченная партия и результаты партий сохраняться не будут.")
                                          .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(why)));
}

bool FileStore::ReadRecord(const QString& path, std::string& record, QString& why)
{
    RegularFile file;
    switch (ReadRecordFile(QFile::encodeName(path).toStdString(), file, record)) {
    case RecordFileRead::READ: return true;
    case RecordFileRead::REFUSED: why = RefusalReason(file); break;
    case RecordFileRead::TOO_LARGE: why = QString::fromStdString(RecordTooLargeToRead(file.Size())); break;
    case RecordFileRead::FAILED: why = qt_error_string(file.SystemError()); break;
    }
    return false;
}

bool FileStore::WriteRecord(const QString& path, const std::string& record, QString& why)
{
    if (record.size() > GAME_RECORD_MAX_BYTES) {
        why = QString::fromStdString(RecordTooLargeToWrite(record.size()));
        return false;
    }
    std::string reason;
    if (WriteWholeFile(QFile::encodeName(path).toStdString(), record, reason))
        return true;
    why = QString::fromLocal8Bit(reason);
    return false;
}
