#pragma once
// The size of every slide of a presentation, in EMU. Both members are
// required in JSON; no range is checked when reading (the edit commands that
// set a size check it).

#include <cstdint>

#include "json/declare.hpp"

namespace dravo {

// A new presentation's slides: 13.333 × 7.5 inches (16:9).
inline constexpr std::int64_t kDefaultSlideWidth = 12192000;
inline constexpr std::int64_t kDefaultSlideHeight = 6858000;

struct SlideSize {
  std::int64_t width = kDefaultSlideWidth;
  std::int64_t height = kDefaultSlideHeight;

  friend bool operator==(const SlideSize&, const SlideSize&);
};

template <class = void>
constexpr auto json_declaration(json::For<SlideSize>) {
  using json::field;
  return json::compiled_apart(json::record<SlideSize>("SlideSize", field("width", &SlideSize::width),
                                 field("height", &SlideSize::height)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::SlideSize);
