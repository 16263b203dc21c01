#pragma once

#include "batchsummary.h"
#include "selfplaygame.h"

#include "session/resultchart.h"

#include <string>
#include <vector>

// The chart of a batch from its summary: each seat's share of all the games,
// and their lengths, titled with the map's file and the seats' levels.
ChartData BatchChartData(const BatchSummary& summary, const CGame& loaded, const SelfPlayOptions& options);

// The picture as a standalone SVG document.
std::string SvgOf(const ChartPicture& picture);
