#pragma once
#include <string>
#include <vector>

#include "app/Simulator.h"

namespace tb {

/// Draws a simulated run into a PNG: three bands against game hours, the
/// stage reached (1 to 50, blue), gold on a log scale (powers of ten, gold
/// colour) and gems (green), each with a grid line every hour. False with
/// `error` set when the file cannot be written.
bool DrawSimPlot(const std::vector<SimSample>& samples, const std::string& file, std::string& error);

}  // namespace tb
