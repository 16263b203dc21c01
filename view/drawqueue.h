#pragma once

#include "drawrequest.h"
#include "engine/ringlist.h"

#include <cstdint>

// A square waiting to be drawn: drawn in the queue run after its countdown reaches 0.
struct DrawEntry {
    DrawRequest request;
    std::int32_t countdown = 0;
    DrawEntry* next = nullptr;
};

// Kept in the order of submission.
using DrawQueue = RingList<DrawEntry>;
