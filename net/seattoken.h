#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A seat's secret: 128 random bits from the system's generator, written as 32
// hexadecimal digits. A table keeps only a token's SHA-256, so what it holds
// in memory or writes down admits nobody to a seat.
QByteArray MakeSeatToken();
QByteArray SeatTokenHash(QByteArrayView token);
