#pragma once
// The poster image that stands in for the first frame of an audio or video
// clip without a poster of its own: a PNG of 320 × 180 pixels, 8-bit RGB, a
// dark grey (#262626) ground with a #4A4A4A disc of radius 34 at the centre
// and a #F2F2F2 play triangle on it. The writer stores exactly these bytes;
// the reader recognises a poster part by comparing with them byte for byte.

#include "base/bytes.hpp"

namespace dravo::pptx {

ByteView placeholder_poster_png();

}  // namespace dravo::pptx
