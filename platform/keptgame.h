#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLockFile;

// The unfinished game a window keeps to be resumed, in the data folder:
// tessera/unfinished.tessera, and unfinished-2.tessera and on for further
// windows. A lock file beside it (name.lock) tells that a running window owns
// it, so that no window writes, resumes or removes another's; the lock of a
// window that died goes with it, and its game waits to be resumed.
class KeptGame {
public:
    KeptGame();
    KeptGame(const KeptGame&) = delete;
    KeptGame& operator=(const KeptGame&) = delete;
    ~KeptGame();

    // $XDG_DATA_HOME/tessera/unfinished.tessera, the first window's name.
    static QString FirstPath();
    // Where a kept game that does not read goes: its name and ".broken".
    static QString SetAsidePath(const QString& path);

    // Owns the newest kept game that no running window owns and that `read`
    // takes; one it refuses is set aside and the next newest is tried.
    // False when none was taken: the window owns nothing yet.
    bool Resume(const std::function<bool(const QString& path)>& read);
    // Writes the window's game through `write`, first owning a name no other
    // kept game has when the window owns none.
    bool Write(const std::function<bool(const QString& path)>& write);
    // Removes the window's own kept game; the name stays the window's.
    void Remove() const;
    // The window's kept game; empty while it owns none.
    const QString& Path() const { return path; }

private:
    bool Own(const QString& candidate);
    void Release();

    QString path;
    std::unique_ptr<QLockFile> lock;
};
