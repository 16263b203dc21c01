/*
 * Limits messages with a bucket that starts full and refills by the time passed, worked out on
 * each Take.
 */
#include "creditbucket.h"

#include <algorithm>

CreditBucket::CreditBucket(double most, double rate) : burst(most), perSecond(rate), credit(most) {}

bool CreditBucket::Take(std::int64_t nowMs)
{
    // At 2 per second, 250 ms earn 0.5.
    if (lastMs >= 0 && nowMs > lastMs)
        credit = std::min(burst, credit + double(nowMs - lastMs) * perSecond / 1000.0);
    lastMs = std::max(lastMs, nowMs);
    if (credit < 1.0)
        return false;
    credit -= 1.0;
    return true;
}

void CreditBucket::Refund()
{
    credit = std::min(burst, credit + 1.0);
}
