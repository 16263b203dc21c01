#pragma once

#include "selfplaygame.h"

#include "engine/resultchart.h"

#include <string>
#include <vector>

// The chart of a batch: each seat's share of all the games, and their lengths,
// titled with the map's file and the seats' levels.
ChartData BatchChartData(const std::vector<GameResult>& results, const CGame& loaded, const SelfPlayOptions& options);

// The picture as a standalone SVG document.
std::string SvgOf(const ChartPicture& picture);
