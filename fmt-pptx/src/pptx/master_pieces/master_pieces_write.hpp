#pragma once
// Writing the pieces of masters and layouts: the colour map, the master text
// styles, backgrounds, and placeholder shapes with their list styles and
// prompt or header/footer text. What the readers inherit from the master (or
// from a placeholder's reference), these writers leave out again.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/background/background.hpp"
#include "model/design/color_map.hpp"
#include "model/design/header_footer.hpp"
#include "model/design/placeholder_def.hpp"
#include "model/design/text_styles.hpp"
#include "pptx/drawing/context.hpp"

namespace dravo::pptx {

// An empty p:clrMap with the four mapped slots and the eight fixed ones.
void write_color_map(DrawingWriteContext& ctx, const ColorMap& map);

// p:clrMapOvr: a:overrideClrMapping with the map's slots, or, with none,
// a:masterClrMapping.
void write_color_map_override(ooxml::XmlWriter& w, const std::optional<ColorMap>& map);

// p:txStyles with the title, body and other lists, nine levels at most each.
void write_text_styles(DrawingWriteContext& ctx, const TextStyles& styles);

// p:bg for every background but a picture (which the package writer writes
// itself; given one, this writes no fill).
void write_background(DrawingWriteContext& ctx, const Background& background);

// The attributes of p:ph: type, orient, idx.
std::vector<std::pair<std::string, std::string>> placeholder_ph_attrs(PlaceholderKind kind, bool text_only,
                                                                      bool vertical, std::uint32_t idx);

// What one placeholder shape is written against.
struct PlaceholderWriteRequest {
  TextParagraphProps reference_paragraph;
  RunProperties reference_run;
  std::optional<BodyProps> reference_body;  // none for a master's placeholders
  PlaceholderDef placeholder;
  HeaderFooter header_footer;  // the master's, for the date and footer texts
  std::uint32_t id = 1;        // shape id
  bool write_frame = true;
  bool master = false;  // numbers the lines of a body prompt
};

// One p:sp.
void write_layout_placeholder(DrawingWriteContext& ctx, const PlaceholderWriteRequest& request);

// a:lstStyle: level 1 from the paragraph and run defaults, then levels 2 to 9.
void write_list_style(DrawingWriteContext& ctx, const TextParagraphProps& paragraph, const RunProperties& run,
                      const std::vector<LevelStyle>& levels);

// a:fld of a date field with that type and text (also when empty).
void write_text_field(DrawingWriteContext& ctx, std::string_view type, std::string_view text);

// a:r with the text; nothing for an empty text.
void write_text_run(DrawingWriteContext& ctx, std::string_view text);

}  // namespace dravo::pptx
