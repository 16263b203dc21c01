#include "settingsstore.h"

#include "applog.h"
#include "platform/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <algorithm>
#include <functional>
#include <optional>
#include <variant>

namespace {

// How a value is written, and which written values read back as it.
enum class Format {
    Flag,    // true or false
    Skin,    // a number of a menu skin
    Zoom,    // a size of the zoom menu, in per cent
    Player,  // human or computer
    Path,    // map path bytes, as text where they are UTF-8
    Word,    // any text but the empty one
};

using Field = std::variant<std::int32_t*, std::string*>;

// Both functions return pointers rather than values, so one row serves for reading and for
// writing. The two must give the same pointer type, and that type must suit the format: std::get
// in Read and Written throws on the other one.
struct Row {
    const char* key;
    Format format;
    Field (*stored)(RememberedSettings&);
    Field (*live)(const LiveSettings&);
};

// Seats count from 0 while the keys count from 1: players/1 is Seat 0.
template <std::size_t Seat>
Field StoredPlayer(RememberedSettings& r)
{
    return &r.playerKinds[Seat];
}

template <std::size_t Seat>
Field LivePlayer(const LiveSettings& l)
{
    return &l.game.playerKinds[Seat];
}

// To remember a new option: give RememberedSettings a field with its default
// and add its row here; both loops below pick it up.
const Row ROWS[] = {
    {"board/skin", Format::Skin, [](RememberedSettings& r) -> Field { return &r.skin; },
     [](const LiveSettings& l) -> Field { return &l.skin; }},
    {"board/hints", Format::Flag, [](RememberedSettings& r) -> Field { return &r.showHints; },
     [](const LiveSettings& l) -> Field { return &l.game.showHints; }},
    {"board/path", Format::Flag, [](RememberedSettings& r) -> Field { return &r.showPath; },
     [](const LiveSettings& l) -> Field { return &l.game.showPath; }},
    {"board/lastMove", Format::Flag, [](RememberedSettings& r) -> Field { return &r.showLastMove; },
     [](const LiveSettings& l) -> Field { return &l.game.showLastMove; }},
    {"board/targets", Format::Flag, [](RememberedSettings& r) -> Field { return &r.showTargets; },
     [](const LiveSettings& l) -> Field { return &l.game.showTargets; }},
    {"game/diagonalMoves", Format::Flag, [](RememberedSettings& r) -> Field { return &r.diagonalMoves; },
     [](const LiveSettings& l) -> Field { return &l.game.diagonalMoves; }},
    {"players/1", Format::Player, StoredPlayer<0>, LivePlayer<0>},
    {"players/2", Format::Player, StoredPlayer<1>, LivePlayer<1>},
    {"players/3", Format::Player, StoredPlayer<2>, LivePlayer<2>},
    {"players/4", Format::Player, StoredPlayer<3>, LivePlayer<3>},
    {"game/map", Format::Path, [](RememberedSettings& r) -> Field { return &r.mapPath; },
     [](const LiveSettings& l) -> Field { return &l.mapPath; }},
    {"computer/level", Format::Word, [](RememberedSettings& r) -> Field { return &r.computerLevel; },
     [](const LiveSettings& l) -> Field { return &l.computerLevel; }},
    {"board/zoom", Format::Zoom, [](RememberedSettings& r) -> Field { return &r.zoom; },
     [](const LiveSettings& l) -> Field { return &l.zoom; }},
    {"board/history", Format::Flag, [](RememberedSettings& r) -> Field { return &r.showHistory; },
     [](const LiveSettings& l) -> Field { return &l.showHistory; }},
    {"game/recordFolder", Format::Word, [](RememberedSettings& r) -> Field { return &r.recordFolder; },
     [](const LiveSettings& l) -> Field { return &l.recordFolder; }},
    {"game/sound", Format::Flag, [](RememberedSettings& r) -> Field { return &r.sound; },
     [](const LiveSettings& l) -> Field { return &l.sound; }},
};

constexpr int LOCK_WAIT_MS = 2000;
constexpr std::size_t PROBE_BYTES = 4096;  // more than the settings take

// QSettings can be neither copied nor moved; returning the temporary directly builds it in the
// caller's variable.
QSettings Open()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, SettingsStore::ORGANISATION,
                     SettingsStore::APPLICATION);
}

// Sets the field from the written value when the game could have written it.
void Read(Format format, const QVariant& value, Field field)
{
    const QString text = value.toString();
    switch (format) {
    case Format::Flag:
        if (text == QLatin1String("true") || text == QLatin1String("false"))
            *std::get<std::int32_t*>(field) = text == QLatin1String("true") ? 1 : 0;
        break;
    case Format::Skin: {
        bool number = false;
        const int skin = text.toInt(&number);
        const bool known = (skin >= 0 && skin <= SettingsStore::LAST_SKIN) || skin == ImageIds::CONTRAST_SKIN;
        if (number && known)
            *std::get<std::int32_t*>(field) = skin;
        break;
    }
    case Format::Zoom: {
        const int percent = text.toInt();
        if (std::any_of(ZOOMS.begin(), ZOOMS.end(), [&](const ZoomChoice& z) { return z.percent == percent; }))
            *std::get<std::int32_t*>(field) = percent;
        break;
    }
    case Format::Player:
        if (const std::optional<SeatId> seat = SeatByWord(&SeatChoice::kindWord, text.toStdString()))
            *std::get<std::int32_t*>(field) = SeatChoiceOf(*seat).kind;
        break;
    case Format::Path: {
        const QByteArray bytes = value.toByteArray();
        if (!bytes.isEmpty())
            *std::get<std::string*>(field) = bytes.toStdString();
        break;
    }
    case Format::Word:
        if (!text.isEmpty())
            *std::get<std::string*>(field) = text.toStdString();
        break;
    }
}

QVariant Written(Format format, Field field)
{
    switch (format) {
    case Format::Flag: return *std::get<std::int32_t*>(field) != 0;
    case Format::Skin:
    case Format::Zoom: return *std::get<std::int32_t*>(field);
    case Format::Player: {
        const std::string_view word = SeatChoiceOf(SeatIdOf(*std::get<std::int32_t*>(field), LEVEL_SIMPLE)).kindWord;
        return QString::fromLatin1(word.data(), qsizetype(word.size()));
    }
    case Format::Path: {
        // Map paths are bytes in no known encoding; those in UTF-8 are kept as text.
        const QByteArray bytes = QByteArray::fromStdString(*std::get<std::string*>(field));
        const QString text = QString::fromUtf8(bytes);
        return text.toUtf8() == bytes ? QVariant(text) : QVariant(bytes);
    }
    case Format::Word: return QString::fromStdString(*std::get<std::string*>(field));
    }
    return {};
}

// Compares the values pointed to, not the pointers. The type test is needed because std::visit
// compiles the lambda for every pairing of pointer types, mixed ones included.
bool Same(Field a, Field b)
{
    return std::visit(
        [](auto* x, auto* y) {
            if constexpr (std::is_same_v<decltype(x), decltype(y)>)
                return *x == *y;
            else
                return false;
        },
        a, b);
}

// Pointers of different types are silently skipped, so a row whose two functions disagreed would
// never carry its value between the game and the settings.
void Copy(Field from, Field to)
{
    std::visit(
        [](auto* x, auto* y) {
            if constexpr (std::is_same_v<decltype(x), decltype(y)>)
                *y = *x;
        },
        from, to);
}

QVariantMap ValuesOf(const QSettings& settings)
{
    QVariantMap values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// The file as it is now with `change` made, written whole. QSettings would
// replace the file itself, but through a buffered QSaveFile whose commit
// takes a failed flush for success (an empty file on a full disk), so it
// only writes a scratch copy beside the file, read back before its bytes
// take the file's place through the game's own writer.
bool Write(const std::function<void(QVariantMap&)>& change, QString* why)
{
    const QString path = Open().fileName();
    const std::string native = QFile::encodeName(path).toStdString();
    QDir().mkpath(QFileInfo(path).path());
    // The lock QSettings takes on the same file, so that windows take turns;
    // one that cannot be had (a full disk) holds up no save.
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.tryLock(LOCK_WAIT_MS);
    QVariantMap values = ValuesOf(Open());
    change(values);
    const QString written = QFile::decodeName(QByteArray::fromStdString(TemporaryName(native)));
    bool whole = false;
    {
        QSettings copy(written, QSettings::IniFormat);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            copy.setValue(value.key(), value.value());
        copy.sync();
        whole = copy.status() == QSettings::NoError;
    }
    // Read back under a name QSettings has not seen, so from the disk and not from its memory.
    const QString scratch = QFile::decodeName(QByteArray::fromStdString(TemporaryName(native)));
    whole = whole && QFile::rename(written, scratch);
    QFile::remove(written);
    const QSettings check(scratch, QSettings::IniFormat);
    const QVariantMap readBack = ValuesOf(check);
    whole = whole && check.status() == QSettings::NoError && readBack.keys() == values.keys() &&
            std::all_of(values.keyBegin(), values.keyEnd(),
                        [&](const QString& key) { return readBack[key].toString() == values[key].toString(); });
    QFile file(scratch);
    const QByteArray bytes = whole && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    file.close();
    QFile::remove(scratch);
    std::string reason;
    if (whole && WriteWholeFile(native, std::string_view(bytes.constData(), std::size_t(bytes.size())), reason))
        return true;
    // QSettings tells no reason; a file of the same size written beside it,
    // and removed, draws the system's.
    if (reason.empty())
        reason = WriteFailureReason(native, std::string(std::max(PROBE_BYTES, std::size_t(bytes.size())), '\n'));
    if (why != nullptr)
        *why = reason.empty() ? QCoreApplication::translate("SettingsStore", "записанное не читается")
                              : QString::fromLocal8Bit(reason);
    return false;
}

}  // namespace

RememberedSettings SettingsStore::Load() const
{
    RememberedSettings remembered;
    const QSettings settings = Open();
    if (settings.status() != QSettings::NoError)
        return remembered;
    for (const Row& row : ROWS)
        Read(row.format, settings.value(row.key), row.stored(remembered));
    return remembered;
}

bool SettingsStore::Save(const RememberedSettings& remembered, QString* why) const
{
    RememberedSettings values = remembered;
    return Write(
        [&](QVariantMap& file) {
            for (const Row& row : ROWS)
                file.insert(row.key, Written(row.format, row.stored(values)));
        },
        why);
}

bool SettingsStore::Save(const RememberedSettings& remembered, const RememberedSettings& before, QString* why) const
{
    // Only the keys set here are written over the file as it is now. A key
    // the file lacks no other window has written.
    RememberedSettings values = remembered;
    RememberedSettings previous = before;
    return Write(
        [&](QVariantMap& file) {
            for (const Row& row : ROWS) {
                if (!Same(row.stored(values), row.stored(previous)) || !file.contains(row.key)) {
                    const QVariant value = Written(row.format, row.stored(values));
                    qCDebug(lcApp) << "setting" << row.key << "saved as" << value;
                    file.insert(row.key, value);
                }
            }
        },
        why);
}

QString SettingsStore::Path()
{
    return Open().fileName();
}

RememberedSettings SettingsStore::Take(const LiveSettings& live)
{
    RememberedSettings remembered;
    for (const Row& row : ROWS)
        Copy(row.live(live), row.stored(remembered));
    return remembered;
}

void SettingsStore::Put(const RememberedSettings& remembered, const LiveSettings& live)
{
    RememberedSettings values = remembered;
    // LiveSettings holds references, so writing through these pointers changes the running game's
    // variables although `live` is const.
    for (const Row& row : ROWS)
        Copy(row.stored(values), row.live(live));
}
