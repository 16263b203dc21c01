/*
 * Keeps unfinished games in files that running windows share out by lock files. Resume goes
 * through the existing games and Write looks for a free name; both claim through Own, which sets
 * lock and path together, and Release gives up both. A path that is not empty therefore means that
 * this window holds the file's lock, and Write and Remove touch no other game.
 */
#include "keptgame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace {

const QString FOLDER_NAME = QStringLiteral("tessera");
const QString FIRST_NAME = QStringLiteral("unfinished.tessera");
const QString NUMBERED_NAME = QStringLiteral("unfinished-%1.tessera");
const QString LOCK_SUFFIX = QStringLiteral(".lock");
const QString SET_ASIDE_SUFFIX = QStringLiteral(".broken");
constexpr int MAX_WINDOWS = 1000;  // names tried for a window's own kept game

QString Folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(FOLDER_NAME);
}

QString NameOf(int window)
{
    return window == 1 ? FIRST_NAME : NUMBERED_NAME.arg(window);
}

// Nanoseconds, so that games kept within one millisecond still come in order.
std::filesystem::file_time_type WrittenAt(const QString& path)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(QFile::encodeName(path).toStdString(), error);
    // A file whose time cannot be read, such as one removed meanwhile, counts as the oldest and
    // sorts last.
    return error ? std::filesystem::file_time_type::min() : time;
}

// The folder's kept games, newest first.
std::vector<QString> KeptGames()
{
    // The wildcard below also matches names such as unfinished-0.tessera or
    // unfinished-old.tessera; this keeps only the bare name and numbers without a leading zero.
    static const QRegularExpression KEPT_NAME(QStringLiteral("^unfinished(-[1-9][0-9]*)?\\.tessera$"));
    std::vector<std::pair<std::filesystem::file_time_type, QString>> found;
    const QDir folder(Folder());
    for (const QString& name : folder.entryList({QStringLiteral("unfinished*.tessera")}, QDir::Files))
        if (KEPT_NAME.match(name).hasMatch())
            found.emplace_back(WrittenAt(folder.filePath(name)), folder.filePath(name));
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<QString> paths;
    for (auto& [time, path] : found)
        paths.push_back(std::move(path));
    return paths;
}

}  // namespace

KeptGame::KeptGame() = default;

KeptGame::~KeptGame() = default;

QString KeptGame::FirstPath()
{
    return QDir(Folder()).filePath(FIRST_NAME);
}

QString KeptGame::SetAsidePath(const QString& path)
{
    return path + SET_ASIDE_SUFFIX;
}

bool KeptGame::Resume(const std::function<bool(const QString& path)>& read)
{
    // Claiming another game would replace the lock on the one already owned.
    if (!path.isEmpty())
        return false;
    for (const QString& candidate : KeptGames()) {
        if (!Own(candidate))
            continue;
        if (read(candidate))
            return true;
        // QFile::rename does not overwrite, so an earlier set-aside file of this name has to go
        // first.
        QFile::remove(SetAsidePath(candidate));
        QFile::rename(candidate, SetAsidePath(candidate));
        // The lock is held until the file has moved, so that no other window claims the refused
        // game meanwhile.
        Release();
    }
    return false;
}

bool KeptGame::Write(const std::function<bool(const QString& path)>& write)
{
    if (path.isEmpty()) {
        QDir().mkpath(Folder());
        // A name whose game waits to be resumed is not taken, even when no window owns it.
        for (int window = 1; window <= MAX_WINDOWS && path.isEmpty(); ++window) {
            const QString candidate = QDir(Folder()).filePath(NameOf(window));
            // The second look is made under the lock: another window may have written a game here
            // and closed between the first look and the claim. Release empties the path again, so
            // the loop goes on to the next name.
            if (!QFileInfo::exists(candidate) && Own(candidate) && QFileInfo::exists(candidate))
                Release();
        }
        if (path.isEmpty())
            return false;
    }
    return write(path);
}

void KeptGame::Remove() const
{
    if (!path.isEmpty())
        QFile::remove(path);
}

// Only a lock whose process is gone is stale, however old it is: a window
// may stay open for days.
bool KeptGame::Own(const QString& candidate)
{
    auto claimed = std::make_unique<QLockFile>(candidate + LOCK_SUFFIX);
    claimed->setStaleLockTime(0);
    if (!claimed->tryLock(0))
        return false;
    lock = std::move(claimed);
    path = candidate;
    return true;
}

void KeptGame::Release()
{
    lock.reset();
    path.clear();
}
