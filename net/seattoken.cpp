/*
 * Makes the random tokens that admit players to seats, and the hashes they are checked against.
 */
#include "seattoken.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace {

constexpr std::size_t TOKEN_WORDS = 4;  // 128 bits

}  // namespace

QByteArray MakeSeatToken()
{
    std::array<quint32, TOKEN_WORDS> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof words)).toHex();
}

QByteArray SeatTokenHash(QByteArrayView token)
{
    // The hash is of the hex digits as text, so their case matters.
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}
