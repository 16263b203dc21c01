#pragma once

#include <cstdint>

// The tie-break source of the soak, put in a game's place with
// game.random.source = &TieBreaks::Draw: draw n is a fixed function of the
// seed and n, so that a search can be run a second time from the same place
// in the sequence and must draw exactly as often.
namespace TieBreaks {

void Install(std::uint64_t seed);
int Draw();
std::uint64_t Position();
void Rewind(std::uint64_t position);

}  // namespace TieBreaks
