#include "settingsstore.h"

#include <QSettings>

namespace {

constexpr const char* SKIN = "board/skin";
constexpr const char* HINTS = "board/hints";
constexpr const char* PATH = "board/path";
constexpr const char* LAST_MOVE = "board/lastMove";
constexpr const char* TARGETS = "board/targets";
constexpr const char* DIAGONAL = "game/diagonalMoves";
constexpr const char* MAP = "game/map";
constexpr const char* LEVEL = "computer/level";
constexpr const char* HISTORY = "board/history";
constexpr const char* RECORD_FOLDER = "game/recordFolder";
constexpr const char* PLAYER_PREFIX = "players/";  // players/1 to players/4
const QString HUMAN = QStringLiteral("human");
const QString COMPUTER = QStringLiteral("computer");

QString PlayerKey(std::size_t index)
{
    return QString::fromLatin1(PLAYER_PREFIX) + QString::number(index + 1);
}

QSettings Open()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, SettingsStore::ORGANISATION,
                     SettingsStore::APPLICATION);
}

// Either of the two words that a flag is written as, else the fallback.
std::int32_t ReadFlag(const QSettings& settings, const char* key, std::int32_t fallback)
{
    const QString text = settings.value(key).toString();
    if (text == QLatin1String("true")) {
        return 1;
    }
    if (text == QLatin1String("false")) {
        return 0;
    }
    return fallback;
}

std::int32_t ReadSkin(const QSettings& settings, std::int32_t fallback)
{
    bool number = false;
    const int skin = settings.value(SKIN).toString().toInt(&number);
    return number && skin >= 0 && skin <= SettingsStore::LAST_SKIN ? skin : fallback;
}

std::int32_t ReadKind(const QSettings& settings, std::size_t index, std::int32_t fallback)
{
    const QString text = settings.value(PlayerKey(index)).toString();
    if (text == HUMAN) {
        return 0;
    }
    if (text == COMPUTER) {
        return 1;
    }
    return fallback;
}

std::string ReadPath(const QSettings& settings, const char* key, const std::string& fallback)
{
    const QByteArray bytes = settings.value(key).toByteArray();
    return bytes.isEmpty() ? fallback : bytes.toStdString();
}

// Map paths are bytes in no known encoding; those in UTF-8 are kept as text.
QVariant PathValue(const std::string& path)
{
    const QByteArray bytes = QByteArray::fromStdString(path);
    const QString text = QString::fromUtf8(bytes);
    return text.toUtf8() == bytes ? QVariant(text) : QVariant(bytes);
}

std::string ReadWord(const QSettings& settings, const char* key, const std::string& fallback)
{
    const QString text = settings.value(key).toString();
    return text.isEmpty() ? fallback : text.toStdString();
}

void WriteFlag(QSettings& settings, const char* key, std::int32_t flag)
{
    settings.setValue(key, flag != 0);
}

}  // namespace

RememberedSettings SettingsStore::Load() const
{
    RememberedSettings remembered;
    const QSettings settings = Open();
    if (settings.status() != QSettings::NoError) {
        return remembered;
    }
    remembered.skin = ReadSkin(settings, remembered.skin);
    remembered.showHints = ReadFlag(settings, HINTS, remembered.showHints);
    remembered.showPath = ReadFlag(settings, PATH, remembered.showPath);
    remembered.showLastMove = ReadFlag(settings, LAST_MOVE, remembered.showLastMove);
    remembered.showTargets = ReadFlag(settings, TARGETS, remembered.showTargets);
    remembered.diagonalMoves = ReadFlag(settings, DIAGONAL, remembered.diagonalMoves);
    for (std::size_t i = 0; i < remembered.playerKinds.size(); ++i) {
        remembered.playerKinds[i] = ReadKind(settings, i, remembered.playerKinds[i]);
    }
    remembered.mapPath = ReadPath(settings, MAP, remembered.mapPath);
    remembered.computerLevel = ReadWord(settings, LEVEL, remembered.computerLevel);
    remembered.showHistory = ReadFlag(settings, HISTORY, remembered.showHistory);
    remembered.recordFolder = ReadWord(settings, RECORD_FOLDER, remembered.recordFolder);
    return remembered;
}

void SettingsStore::Save(const RememberedSettings& remembered) const
{
    QSettings settings = Open();
    settings.setValue(SKIN, remembered.skin);
    WriteFlag(settings, HINTS, remembered.showHints);
    WriteFlag(settings, PATH, remembered.showPath);
    WriteFlag(settings, LAST_MOVE, remembered.showLastMove);
    WriteFlag(settings, TARGETS, remembered.showTargets);
    WriteFlag(settings, DIAGONAL, remembered.diagonalMoves);
    for (std::size_t i = 0; i < remembered.playerKinds.size(); ++i) {
        settings.setValue(PlayerKey(i), remembered.playerKinds[i] != 0 ? COMPUTER : HUMAN);
    }
    settings.setValue(MAP, PathValue(remembered.mapPath));
    settings.setValue(LEVEL, QString::fromStdString(remembered.computerLevel));
    WriteFlag(settings, HISTORY, remembered.showHistory);
    settings.setValue(RECORD_FOLDER, QString::fromStdString(remembered.recordFolder));
}
