#include "stringtable.h"

#include "translation.h"

namespace {

constexpr const char* SCOPE = "StringTable";

const char* Entry(int id)
{
    switch (id) {
    case IDS_TURN: return QT_TRANSLATE_NOOP("StringTable", "Ходит игрок %d ");
    case IDS_WINNER: return QT_TRANSLATE_NOOP("StringTable", "Победил игрок %d ");
    default: return nullptr;
    }
}

}  // namespace

std::string FormatString(int id, int value)
{
    const char* entry = Entry(id);
    if (entry == nullptr)
        return {};
    // The whole entry is translated, so a language may put the number anywhere.
    std::string text = Translate(SCOPE, entry);
    std::size_t mark = text.find("%d");
    if (mark != std::string::npos)
        text.replace(mark, 2, std::to_string(value));
    return text;
}
