#pragma once
// How the slide show runs: looping, narration and animations, the slides
// shown (a range of slide numbers, or a custom show by id, which wins), the
// show type, scrollbar, pen colour (plain text, kept as read) and media
// controls. Reading checks JSON types and widths only; "setShowSettings"
// checks the values.

#include <cstdint>
#include <optional>
#include <string>

#include "model/enums/show.hpp"
#include "json/declare.hpp"

namespace dravo {

// Slides "start" to "end", both included, counting the document's slides
// from 1.
struct SlideRange {
  std::uint32_t start = 0;
  std::uint32_t end = 0;

  friend bool operator==(const SlideRange&, const SlideRange&);
};

struct ShowSettings {
  bool loop = false;
  bool without_narration = false;
  bool without_animation = false;
  std::optional<SlideRange> range;  // none: all slides
  bool use_timings = true;
  ShowType show_type = ShowType::speaker;
  bool show_scrollbar = true;
  std::optional<std::uint32_t> custom_show;  // a CustomShow's id
  std::optional<std::string> pen_color;      // "RRGGBB"; none: the default pen colour
  bool show_media_controls = true;

  friend bool operator==(const ShowSettings&, const ShowSettings&);
};

template <class = void>
constexpr auto json_declaration(json::For<SlideRange>) {
  using json::field;
  return json::compiled_apart(json::record<SlideRange>("SlideRange", field("start", &SlideRange::start),
                                  field("end", &SlideRange::end)));
}

template <class = void>
constexpr auto json_declaration(json::For<ShowSettings>) {
  using json::field;
  using S = ShowSettings;
  return json::compiled_apart(json::record<S>("ShowSettings", field("loop", &S::loop).defaulted(false),
                         field("withoutNarration", &S::without_narration).defaulted(false),
                         field("withoutAnimation", &S::without_animation).defaulted(false),
                         field("range", &S::range).optional().omit_if_default(),
                         field("useTimings", &S::use_timings).defaulted(true),
                         field("showType", &S::show_type).defaulted(ShowType::speaker).omit_if_default(),
                         field("showScrollbar", &S::show_scrollbar).defaulted(true),
                         field("customShow", &S::custom_show).optional().omit_if_default(),
                         field("penColor", &S::pen_color).optional().omit_if_default(),
                         field("showMediaControls", &S::show_media_controls).defaulted(true)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::SlideRange);
DRAVO_JSON_EXTERN(dravo::ShowSettings);
