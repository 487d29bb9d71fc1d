#pragma once
// What the DrawingML readers and writers of one part work with: the warning
// sink (reading), the XML writer (writing) and the colour map in force for
// the part, which translates the aliases bg1, tx1, bg2 and tx2. The map is
// part of the context, never a global: a reader or writer of a part sets it
// with a ColorMapScope, which puts the previous map back on every exit.
// The writing context also carries the date texts of one save: the text each
// date field of a format number shows (see text_write.hpp).

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "model/design/color_map.hpp"
#include "ooxml/xml/writer.hpp"
#include "pptx/warnings/warnings.hpp"

namespace dravo::pptx {

struct DrawingReadContext {
  WarningSink& sink;
  ColorMap active_color_map{};  // the default map: bg1 light1, tx1 dark1, bg2 light2, tx2 dark2
};

// Date-field texts by format number.
using DateTexts = std::map<std::uint8_t, std::string>;

struct DrawingWriteContext {
  ooxml::XmlWriter& xml;
  ColorMap active_color_map{};
  DateTexts date_texts{};  // empty until a save installs its texts
};

// Sets the context's colour map for a scope and restores the previous one
// when the scope ends, by return or by error alike.
template <class Context>
class ColorMapScope {
 public:
  ColorMapScope(Context& ctx, ColorMap map) : ctx_(ctx), saved_(std::exchange(ctx.active_color_map, map)) {}
  ~ColorMapScope() { ctx_.active_color_map = saved_; }
  ColorMapScope(const ColorMapScope&) = delete;
  ColorMapScope& operator=(const ColorMapScope&) = delete;

 private:
  Context& ctx_;
  ColorMap saved_;
};

template <class Context>
ColorMapScope(Context&, ColorMap) -> ColorMapScope<Context>;

}  // namespace dravo::pptx
