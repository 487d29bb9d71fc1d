/*
 * Shifts a colour's lightness by converting RGB to hue, saturation and lightness, then converting
 * back. hue_channel rebuilds each channel from the same bounds p and q at hues a third of a turn
 * apart.
 */
#include "coremodel/color/tint.hpp"

#include <algorithm>
#include <cmath>

namespace dravo {
namespace {

std::uint8_t to_byte(double v) {
  double scaled = std::round(v * 255.0);  // halves away from zero
  return static_cast<std::uint8_t>(std::clamp(scaled, 0.0, 255.0));
}

double unit_mod(double h) {
  double m = std::fmod(h, 1.0);
  // fmod keeps the sign of its input, so -0.25 becomes 0.75 here.
  if (m < 0) m += 1.0;
  // Adding 1 to a tiny negative remainder can round to exactly 1.0, which must wrap to 0.
  return m >= 1.0 ? 0.0 : m;
}

double hue_channel(double p, double q, double h) {
  h = unit_mod(h);
  if (h < 1.0 / 6.0) return p + (q - p) * 6.0 * h;
  if (h < 1.0 / 2.0) return q;
  if (h < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - h) * 6.0;
  return p;
}

}  // namespace

Rgb apply_color_tint(Rgb c, double tint) {
  if (tint == 0.0 || std::isnan(tint)) return c;
  const double r = c.r / 255.0;
  const double g = c.g / 255.0;
  const double b = c.b / 255.0;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double l = (max + min) / 2.0;
  double s = 0.0;
  double h = 0.0;
  if (max != min) {
    const double d = max - min;
    s = l <= 0.5 ? d / (max + min) : d / (2.0 - max - min);
    const double rc = (max - r) / d;
    const double gc = (max - g) / d;
    const double bc = (max - b) / d;
    double h6;
    // h6 counts sixths of a turn from red: 4472C4 peaks in blue and gets about 3.64.
    if (r == max)
      h6 = bc - gc;
    else if (g == max)
      h6 = rc + 2.0 - bc;
    else
      h6 = gc + 4.0 - rc;
    h = unit_mod(h6 / 6.0);
  }

  const double t = std::clamp(tint, -1.0, 1.0);
  // For 4472C4, l is about 0.518: tint 0.4 gives 0.711, tint -0.25 gives 0.388.
  double lt = t < 0 ? l * (1.0 + t) : l * (1.0 - t) + t;
  lt = std::clamp(lt, 0.0, 1.0);

  if (s == 0.0) {
    const std::uint8_t v = to_byte(lt);
    return {v, v, v};
  }
  const double q = lt <= 0.5 ? lt * (1.0 + s) : lt + s - lt * s;
  const double p = 2.0 * lt - q;
  return {to_byte(hue_channel(p, q, h + 1.0 / 3.0)), to_byte(hue_channel(p, q, h)),
          to_byte(hue_channel(p, q, h - 1.0 / 3.0))};
}

}  // namespace dravo
