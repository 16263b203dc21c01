#include "textdecode.h"

#include <QStringDecoder>

#include <array>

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

QChar FromCp1251(unsigned char byte)
{
    if (byte < FIRST_HIGH)
        return QChar(byte);
    if (byte < FIRST_LETTER)
        return QChar(CP1251_HIGH[byte - FIRST_HIGH]);
    return QChar(static_cast<char16_t>(CAPITAL_A + (byte - FIRST_LETTER)));
}

QString DecodeCp1251(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes)
        text.append(FromCp1251(static_cast<unsigned char>(byte)));
    return text;
}

}  // namespace

QString DecodeText(std::string_view bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? DecodeCp1251(bytes) : text;
}
