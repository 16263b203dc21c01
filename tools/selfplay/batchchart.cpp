/*
 * Turns a batch's summary into the data of the result chart, and a laid-out chart picture into SVG
 * text. BatchChartData runs first; its result goes through the drawing code, which yields the
 * ChartPicture that SvgOf writes out item by item. Nothing here touches a file: the caller gets
 * the document as a string.
 */
#include "batchchart.h"

#include "engine/seatkinds.h"

#include <cstdio>

namespace {

// SVG is XML: the few characters of its markup are escaped, and a byte that
// is not part of UTF-8 becomes '?', as a path or name need not be UTF-8.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The first byte gives the length of the character: 0x41 gives 1, 0xD0 gives 2, 0xE2 gives
        // 3 and 0xF0 gives 3 + 1 = 4. A byte that can't start a character, such as 0x80 or 0xFF,
        // gives 0.
        std::size_t length = byte < 0x80                   ? 1
                             : byte >= 0xC2 && byte < 0xE0 ? 2
                             : byte >= 0xE0 && byte < 0xF5 ? 3 + (byte >= 0xF0)
                                                           : 0;
        // A character cut short by the end of the text, or by a byte that doesn't continue it,
        // counts as broken; setting the length to 0 also ends this loop.
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                length = 0;
        // Only the one byte is replaced and the next is looked at afresh, so the byte 0xD0
        // followed by "A" becomes "?A" and the letter survives.
        if (length == 0) {
            escaped += '?';
            continue;
        }
        switch (text[i]) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped.append(text, i, length); break;
        }
        // The loop adds the last 1 itself. The length is at least 1 here, so the subtraction can't
        // wrap.
        i += length - 1;
    }
    return escaped;
}

std::string Colour(std::uint32_t rgb)
{
    // Exactly "#", six digits and the closing zero; the mask keeps higher bits from making a
    // seventh digit.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xFFFFFF));
    return text;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

ChartData BatchChartData(const BatchSummary& summary, const CGame& loaded, const SelfPlayOptions& options)
{
    ChartData data;
    // Only the file's own name goes into the title: "maps/duel.txt" gives "duel.txt:", and a path
    // without a slash is kept whole.
    const std::size_t slash = options.map.find_last_of("/\\");
    data.title = options.map.substr(slash == std::string::npos ? 0 : slash + 1) + ":";
    // Seats count from 0 in the options but are shown from 1, as the players are numbered.
    for (std::int32_t seat = 0; seat < loaded.settings.playerCount; ++seat)
        data.title += (seat > 0 ? ", " : " ") + std::to_string(seat + 1) + " " +
                      std::string(LevelRow(options.LevelOf(seat)).levelWord);
    data.sharesCaption = "share of the wins, 95 % interval";
    data.lengthsCaption = "game lengths in moves";
    // Wins are asked for by player number, so data.wins[0] belongs to player 1.
    for (std::int32_t player = 1; player <= loaded.settings.playerCount; ++player)
        data.wins.push_back(summary.Wins(player));
    data.games = summary.Games();
    data.gamesOfLength = summary.GamesOfLength();
    return data;
}

std::string SvgOf(const ChartPicture& picture)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Number(picture.width) + "\" height=\"" + Number(picture.height) + "\" viewBox=\"0 0 " +
                      Number(picture.width) + " " + Number(picture.height) +
                      "\" font-family=\"sans-serif\" font-size=\"" + Number(picture.fontSize) + "\">\n";
    // SVG paints in document order, so the order of the items decides which one covers another.
    for (const ChartItem& item : picture.items) {
        switch (item.kind) {
        case ChartItem::Kind::BOX:
            svg += "<rect x=\"" + Number(item.x) + "\" y=\"" + Number(item.y) + "\" width=\"" + Number(item.width) +
                   "\" height=\"" + Number(item.height) + "\" fill=\"" + Colour(item.colour) + "\"/>\n";
            break;
        case ChartItem::Kind::LINE:
            // For a line, width and height are the offsets from its first end to its second.
            svg += "<line x1=\"" + Number(item.x) + "\" y1=\"" + Number(item.y) + "\" x2=\"" +
                   Number(item.x + item.width) + "\" y2=\"" + Number(item.y + item.height) + "\" stroke=\"" +
                   Colour(item.colour) + "\"/>\n";
            break;
        case ChartItem::Kind::TEXT: {
            const char* anchor = item.align == ChartItem::Align::START    ? "start"
                                 : item.align == ChartItem::Align::MIDDLE ? "middle"
                                                                          : "end";
            svg += "<text x=\"" + Number(item.x) + "\" y=\"" + Number(item.y) + "\" text-anchor=\"" + anchor +
                   "\" fill=\"" + Colour(item.colour) + "\">" + Escaped(item.text) + "</text>\n";
            break;
        }
        }
    }
    return svg + "</svg>\n";
}
