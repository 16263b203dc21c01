#pragma once

#include <cstdint>

// A rate limit: up to `burst` at once, earned back at `perSecond`. Each
// message a connection sends takes one; an empty bucket refuses.
class CreditBucket {
public:
    CreditBucket(double burst, double perSecond);
    // Takes one at `nowMs` (a steady clock in milliseconds); false when none is left.
    bool Take(std::int64_t nowMs);
    // Gives back the one taken last, for what turned out to cost nothing.
    void Refund();

private:
    double burst;
    double perSecond;
    double credit;
    std::int64_t lastMs = -1;
};
