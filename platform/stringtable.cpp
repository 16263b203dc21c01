#include "stringtable.h"

#include <string_view>

namespace {

std::string_view Entry(int id)
{
    switch (id) {
    case IDS_TURN: return "Ходит игрок %d ";
    case IDS_WINNER: return "Победил игрок %d ";
    default: return {};
    }
}

}  // namespace

std::string FormatString(int id, int value)
{
    std::string text(Entry(id));
    std::size_t mark = text.find("%d");
    if (mark != std::string::npos)
        text.replace(mark, 2, std::to_string(value));
    return text;
}
