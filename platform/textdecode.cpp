/*
 * Tries the bytes as UTF-8 and, on any error, decodes the whole text again as code page 1251.
 */
#include "textdecode.h"

#include "cp1251.h"

#include <QStringDecoder>

namespace {

QString DecodeCp1251(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char byte : bytes)
        text.append(QChar(FromCp1251(static_cast<unsigned char>(byte))));
    return text;
}

}  // namespace

QString DecodeText(std::string_view bytes)
{
    // Stateless makes a sequence cut off at the end an error too, instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? DecodeCp1251(bytes) : text;
}
