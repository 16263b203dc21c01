/*
 * Converts between Windows-1251 and UTF-8 one character at a time, by way of its Unicode value.
 * Both directions split the bytes alike: ASCII stays as it is, 0x80 to 0xBF goes through a table,
 * and the letters from 0xC0 lie at a fixed distance. Decoding a byte cannot fail, but the way back
 * stops at the first malformed sequence or character without a byte. The UTF-8 checks run on the
 * same decoder, so they accept exactly what the conversion can read.
 */
#include "cp1251.h"

#include <array>
#include <cstdint>

namespace {

constexpr char16_t UNDEFINED = u'\uFFFD';

// Windows-1251 from 0x80 to 0xBF; above that the Cyrillic alphabet runs in order.
constexpr std::array<char16_t, 64> CP1251_HIGH = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021', u'\u20AC', u'\u2030',
    u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F', u'\u0452', u'\u2018', u'\u2019', u'\u201C',
    u'\u201D', u'\u2022', u'\u2013', u'\u2014', UNDEFINED, u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C',
    u'\u045B', u'\u045F', u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407', u'\u00B0', u'\u00B1',
    u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7', u'\u0451', u'\u2116', u'\u0454', u'\u00BB',
    u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};
constexpr unsigned char FIRST_HIGH = 0x80;
constexpr unsigned char FIRST_LETTER = 0xC0;
constexpr char16_t CAPITAL_A = u'\u0410';
constexpr char32_t LAST_CHARACTER = 0x10FFFF;
constexpr char32_t FIRST_SURROGATE = 0xD800;
constexpr char32_t LAST_SURROGATE = 0xDFFF;

// Writes at most three bytes, which is enough for the 16-bit values FromCp1251 returns; a value
// from 0x10000 up would not fit. U+0416 becomes 0xD0 0x96.
void AppendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character at `at`, which moves past it; none when the bytes there are not UTF-8.
std::optional<char32_t> NextCharacter(std::string_view bytes, std::size_t& at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 1;
    char32_t c = lead;
    // The smallest value that needs a sequence of this length. The bytes E0 80 AF decode to 0x2F,
    // below 0x800, and are refused as overlong.
    char32_t least = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xC2 && lead < 0xE0) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0x80) {
        // Continuation bytes, 0xC0 and 0xC1, which could only begin overlong forms, and leads
        // above 0xF4 end here.
        return std::nullopt;
    }
    if (bytes.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < least || c > LAST_CHARACTER || (c >= FIRST_SURROGATE && c <= LAST_SURROGATE))
        return std::nullopt;
    // Moves only on success, so after a refusal `at` still marks the start of the bad sequence,
    // which Utf8Prefix returns.
    at += length;
    return c;
}

std::optional<unsigned char> ToCp1251(char32_t c)
{
    if (c < FIRST_HIGH)
        return static_cast<unsigned char>(c);
    // The 64 letters from U+0410 to U+044F fill 0xC0 to 0xFF in order: U+0416 gives 0xC6.
    if (c >= CAPITAL_A && c < char32_t(CAPITAL_A + 64))
        return static_cast<unsigned char>(FIRST_LETTER + (c - CAPITAL_A));
    // The table holds U+FFFD at 0x98, so without the second test that character in a text would
    // turn into the byte 0x98.
    for (std::size_t i = 0; i < CP1251_HIGH.size(); ++i)
        if (CP1251_HIGH[i] == c && c != UNDEFINED)
            return static_cast<unsigned char>(FIRST_HIGH + i);
    return std::nullopt;
}

}  // namespace

char16_t FromCp1251(unsigned char byte)
{
    if (byte < FIRST_HIGH)
        return byte;
    if (byte < FIRST_LETTER)
        return CP1251_HIGH[byte - FIRST_HIGH];
    return static_cast<char16_t>(CAPITAL_A + (byte - FIRST_LETTER));
}

std::string Cp1251ToUtf8(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (char byte : bytes)
        AppendUtf8(text, FromCp1251(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<std::string> Utf8ToCp1251(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> c = NextCharacter(text, at);
        if (!c)
            return std::nullopt;
        const std::optional<unsigned char> byte = ToCp1251(*c);
        if (!byte)
            return std::nullopt;
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

bool IsUtf8(std::string_view bytes)
{
    return Utf8Prefix(bytes) == bytes.size();
}

// A sequence cut off at the end is not counted: D0 96 D0 gives 2.
std::size_t Utf8Prefix(std::string_view bytes)
{
    std::size_t at = 0;
    while (at < bytes.size() && NextCharacter(bytes, at))
        continue;
    return at;
}
