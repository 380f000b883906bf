/*
 * Draws a simulated run as three stacked line charts over one time axis and saves them as a PNG.
 * DrawSimPlot scans the samples for the value ranges, then Band draws each chart's background,
 * grid, labels and curve through Canvas, which builds lines and letters from filled rectangles.
 * The samples must be in time order, since the last one sets the length of the axis.
 */
#include "render/SimPlot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace tb {

namespace {

constexpr int kWidth = 1200;
constexpr int kBandHeight = 300;
constexpr int kLeft = 90, kRight = 30, kTop = 40, kGap = 50;
// Each band takes 350 pixels with the gap below it, 1090 in all; the last gap holds the hour
// labels.
constexpr int kHeight = kTop + 3 * kBandHeight + 3 * kGap;
constexpr int kScale = 3;  // pixels per dot of the little font

/// A 3 × 5 dot font for the axis labels: enough letters for the band names and the digits.
const std::array<std::pair<char, const char*>, 20> kGlyphs{{
    {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
    {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001001001001"},
    {'8', "111101111101111"}, {'9', "111101111001111"}, {'S', "111100111001111"}, {'T', "111010010010010"},
    {'A', "010101111101101"}, {'G', "111100101101111"}, {'E', "111100110100111"}, {'O', "111101101101111"},
    {'L', "100100100100111"}, {'D', "110101101101110"}, {'M', "101111111101101"}, {'H', "101101111101101"},
}};

// Borrows the surface, which the caller keeps and frees. SDL_FillRect clips, so shapes past the
// edge are cut off.
struct Canvas {
  SDL_Surface* s;
  Uint32 Rgb(Uint8 r, Uint8 g, Uint8 b) const { return SDL_MapRGB(s->format, r, g, b); }
  void Rect(int x, int y, int w, int h, Uint32 c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, c);
  }
  void Line(int x0, int y0, int x1, int y1, Uint32 c) {
    // One step per pixel of the longer side leaves no holes; the floor of 1 avoids dividing by
    // zero when both ends meet.
    const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
    for (int i = 0; i <= steps; ++i)
      Rect(x0 + (x1 - x0) * i / steps - 1, y0 + (y1 - y0) * i / steps - 1, 3, 3, c);
  }
  void Text(int x, int y, const std::string& text, Uint32 c) {
    for (char ch : text) {
      for (const auto& [g, dots] : kGlyphs)
        if (g == ch)
          for (int i = 0; i < 15; ++i)
            if (dots[i] == '1') Rect(x + (i % 3) * kScale, y + (i / 3) * kScale, kScale, kScale, c);
      // Moves on even for a character with no glyph, so the space in LOG GOLD becomes a blank cell
      // of 12 pixels.
      x += 4 * kScale;
    }
  }
};

/// One band: `value` of each sample from `low` to `high`, a grid line at each `step` of the value.
void Band(Canvas& c, int index, const std::vector<SimSample>& samples, double lastSeconds, const std::string& name,
          double low, double high, double step, Uint32 colour, const std::function<double(const SimSample&)>& value) {
  const int top = kTop + index * (kBandHeight + kGap);
  const int plotWidth = kWidth - kLeft - kRight;
  c.Rect(kLeft, top, plotWidth, kBandHeight, c.Rgb(24, 26, 34));
  const Uint32 grid = c.Rgb(56, 60, 74);
  const Uint32 label = c.Rgb(200, 204, 214);
  const double hours = lastSeconds / 3600;
  // Past a day the lines thin out: 100 hours give a step of 5, so 21 lines.
  const double hourStep = hours > 24 ? std::ceil(hours / 24) : 1;
  for (double h = 0; h <= hours + 1e-9; h += hourStep) {
    const int x = kLeft + static_cast<int>(h / std::max(hours, 1e-9) * plotWidth);
    c.Rect(x, top, 1, kBandHeight, grid);
    if (index == 2) c.Text(x - 4, top + kBandHeight + 8, std::to_string(static_cast<int>(h)), label);
  }
  // Values outside the range sit on the band's edge. Screen y grows downward, so 25 in a range of
  // 0 to 50 lands 150 pixels above the bottom.
  auto y = [&](double v) {
    const double f = high > low ? (std::clamp(v, low, high) - low) / (high - low) : 0;
    return top + kBandHeight - static_cast<int>(f * kBandHeight);
  };
  const double lines = (high - low) / step;
  // Keeps to about ten lines: a range of 25 with step 1 gets one every 3.
  const double every = lines > 10 ? std::ceil(lines / 10) * step : step;
  for (double v = low; v <= high + 1e-9; v += every) {
    c.Rect(kLeft, y(v), plotWidth, 1, grid);
    c.Text(8, y(v) - 7, std::to_string(static_cast<long long>(v)), label);
  }
  c.Text(kLeft, top - 24, name, label);
  // A negative px means there is no previous point, so the first sample only sets where the curve
  // starts.
  int px = -1, py = 0;
  for (const SimSample& s : samples) {
    const int x = kLeft + static_cast<int>(s.seconds / lastSeconds * plotWidth);
    const int yy = y(value(s));
    if (px >= 0) c.Line(px, py, x, yy, colour);
    px = x;
    py = yy;
  }
}

}  // namespace

bool DrawSimPlot(const std::vector<SimSample>& samples, const std::string& file, std::string& error) {
  if (samples.empty()) {
    error = "no samples to draw";
    return false;
  }
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  Canvas c{surface.get()};
  c.Rect(0, 0, kWidth, kHeight, c.Rgb(12, 13, 18));
  // At least one second, because Band divides by it.
  const double last = std::max(samples.back().seconds, 1.0);
  // Gold below 1 plots as 0, as the logarithm of zero is minus infinity.
  auto logGold = [](const SimSample& s) { return s.gold >= 1 ? std::log10(s.gold) : 0.0; };
  double goldTop = 1, gemTop = 10;
  for (const SimSample& s : samples) {
    goldTop = std::max(goldTop, std::ceil(logGold(s)));
    gemTop = std::max(gemTop, static_cast<double>(s.gem));
  }
  // Rounds up to a multiple of ten, so 47 becomes 50 and the grid step of a tenth stays whole.
  gemTop = std::ceil(gemTop / 10) * 10;
  Band(c, 0, samples, last, "STAGE", 0, 50, 5, c.Rgb(90, 160, 255), [](const SimSample& s) { return s.stage; });
  Band(c, 1, samples, last, "LOG GOLD", 0, goldTop, 1, c.Rgb(255, 200, 60), logGold);
  Band(c, 2, samples, last, "GEMS", 0, gemTop, gemTop / 10, c.Rgb(90, 220, 130),
       [](const SimSample& s) { return s.gem; });
  c.Text(kWidth - kRight - 4 * kScale, kHeight - 24, "H", c.Rgb(200, 204, 214));
  if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    error = "cannot write " + file + ": " + SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace tb
