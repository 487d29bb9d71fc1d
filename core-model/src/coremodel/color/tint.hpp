#pragma once
// Tinting a colour: its HSL lightness moves towards black for a negative tint
// and towards white for a positive one, hue and saturation kept. The tint is
// clamped to -1..1: -1 gives black, 1 white, 0 (or NaN) the colour itself.

#include "coremodel/color/rgb.hpp"

namespace dravo {

Rgb apply_color_tint(Rgb c, double tint);

}  // namespace dravo
