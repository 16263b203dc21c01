#pragma once

#include "selfplaygame.h"

#include "engine/resultchart.h"

#include <string>
#include <vector>

// The chart of a batch: each seat's share of all the games, and their lengths,
// titled with the map's file and the seats' levels; no game in it yet.
ChartData BatchChartData(const CGame& loaded, const SelfPlayOptions& options);
// A game of the batch, as it ends.
void AddToChart(ChartData& chart, const GameResult& result);

// The picture as a standalone SVG document.
std::string SvgOf(const ChartPicture& picture);
