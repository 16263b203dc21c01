#pragma once

#include "engine/cellgrid.h"

#include <string>

// Sixteen hex digits that tell maps apart by their board, whatever their
// names: FNV-1a (64 bits) over the size and the start and target layouts.
std::string LayoutDigest(const CellGrid& start, const CellGrid& target);
