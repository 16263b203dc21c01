#include "transpositiontable.h"

TranspositionTable::TranspositionTable() : entries(std::size_t(1) << SIZE_BITS) {}

void TranspositionTable::NewSearch()
{
    // Entries are never of age 0, so after the age wraps the table starts clean.
    if (++age == 0) {
        entries.assign(entries.size(), Entry{});
        age = 1;
    }
}

const TranspositionTable::Entry* TranspositionTable::Find(std::uint64_t key) const
{
    const Entry& entry = entries[std::size_t(key & MASK)];
    return entry.age == age && entry.key == key ? &entry : nullptr;
}

void TranspositionTable::Store(const Entry& entry)
{
    Entry& slot = Slot(entry.key);
    if (slot.age == age && slot.key != entry.key && slot.depth > entry.depth)
        return;
    slot = entry;
    slot.age = age;
}
