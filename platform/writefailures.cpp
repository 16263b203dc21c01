/*
 * Shows write failures in a message box without repeating one already told. Failed looks in `told`
 * for an entry covering the folder and reason, FolderFailed adds one covering every reason, and
 * Written removes entries once a write succeeds.
 */
#include "writefailures.h"

#include "messagebox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr const char* ERROR_CAPTION = QT_TRANSLATE_NOOP("WriteFailures", "Ошибка");

bool Within(const QString& path, const QString& folder)
{
    // The added slash keeps "/maps2" from counting as inside "/maps".
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

void WriteFailures::Failed(const QString& path, const QString& reason, const QString& message)
{
    const QString folder = QFileInfo(path).absolutePath();
    const bool known = std::any_of(told.begin(), told.end(), [&](const Told& t) {
        return Within(folder, t.folder) && (t.reason.isEmpty() || t.reason == reason);
    });
    if (known)
        return;
    told.push_back({folder, reason});
    Tell(message);
}

void WriteFailures::FolderFailed(const QString& folder, const QString& message)
{
    told.push_back({QFileInfo(folder).absoluteFilePath(), QString()});
    Tell(message);
}

void WriteFailures::Written(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    // A write in /a/b clears the entries for /a/b and /a, but keeps one for /a/b/c.
    std::erase_if(told, [&](const Told& t) { return Within(folder, t.folder); });
}

void WriteFailures::Tell(const QString& message)
{
    ShowMessageBox(message.toStdString(), QCoreApplication::translate("WriteFailures", ERROR_CAPTION).toStdString(),
                   MessageIcon::Stop);
}
