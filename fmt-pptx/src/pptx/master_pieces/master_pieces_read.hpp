#pragma once
// The pieces that masters and layouts have and slides have not, or have in
// another form: placeholder types, the body properties and list styles of
// placeholders, the master text styles, the colour map, the header and
// footer switches, backgrounds and the layout id list. Each accepts an
// absent element where the master and layout readers may have none, and
// then gives the default. None of them fails.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/background/background.hpp"
#include "model/choices/text.hpp"
#include "model/design/color_map.hpp"
#include "model/design/header_footer.hpp"
#include "model/design/text_styles.hpp"
#include "model/enums/text.hpp"
#include "ooxml/package/package.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"
#include "model/text/body_props.hpp"
#include "model/text/run_props.hpp"

namespace dravo::pptx {

// The body properties a placeholder's a:bodyPr is read over: insets
// 91440/45720, one column, no autofit, wrapping, anchored at the top.
inline BodyProps placeholder_body_defaults() { return BodyProps{}; }

// The kind of a p:ph type ("obj" when absent, which the caller passes);
// none for a type the model has no kind for ("hdr", "sldImg", ...). With
// `title_flag` (layouts of the title kind) "title" and "ctrTitle" give
// centeredTitle.
std::optional<PlaceholderKind> placeholder_kind_from_type(std::string_view type, bool title_flag);

// A placeholder's a:bodyPr over `defaults`: any vertical text direction ends
// as the returned flag, and the body keeps the horizontal direction.
std::pair<BodyProps, bool> read_placeholder_body_props(const ooxml::XmlElement* tx_body, BodyProps defaults,
                                                       bool vertical, DrawingReadContext& ctx);

// One level element (a:lvl1pPr ...): paragraph and run properties, margin
// and indent.
LevelStyle read_level_style(const ooxml::XmlElement& level, DrawingReadContext& ctx);

// Level 1 of the text body's a:lstStyle; empty when any of them is missing.
LevelStyle read_list_style_level1(const ooxml::XmlElement* tx_body, DrawingReadContext& ctx);

// Levels 2 to 9 of the text body's a:lstStyle, empty levels at the end
// dropped.
std::vector<LevelStyle> read_list_style_levels(const ooxml::XmlElement* tx_body, DrawingReadContext& ctx);

// p:txStyles over the default text style.
TextStyles read_text_styles(const ooxml::XmlElement* tx_styles, DrawingReadContext& ctx);

// Nine levels of one style list: a missing level repeats the one before it,
// a missing first level is the default list's first.
std::vector<LevelStyle> read_level_style_list(const ooxml::XmlElement* style,
                                              const std::vector<LevelStyle>& defaults, DrawingReadContext& ctx);

// p:clrMap's bg1, tx1, bg2 and tx2; defaults for what is absent or unknown.
ColorMap read_color_map(const ooxml::XmlElement* clr_map);

// A slot read under the map `from` as the map `to` gives it: the name `from`
// gives the slot (tx1, bg1, tx2, bg2, tested in that order, as the writer
// names slots), then that name's slot in `to`; a slot with no name stays.
ThemeColorSlot slot_under_map(ThemeColorSlot slot, const ColorMap& from, const ColorMap& to);
// A run's theme colours taken from `from` to `to` the same way: what a
// layout with a map of its own inherits from its master.
RunProperties run_props_under_map(RunProperties run, const ColorMap& from, const ColorMap& to);

// The dt, ftr and sldNum switches of p:hf: all off without p:hf, each on
// when absent or not a boolean.
struct HfFlags {
  bool dt = false;
  bool ftr = false;
  bool sld_num = false;
  friend bool operator==(const HfFlags&, const HfFlags&) = default;
};
HfFlags read_hf_flags(const ooxml::XmlElement* hf);

// The text of one date, footer or slide-number placeholder of a master or
// of its layouts, its kind and the field of its first field run.
struct HeaderFooterSource {
  std::string text;
  PlaceholderKind kind = PlaceholderKind::footer;
  std::optional<TextField> field;
};

// The master's header and footer from its switches and the placeholder
// texts (master first, then its layouts); `title_hides` when the title
// layout switches all three off.
HeaderFooter read_master_header_footer(const ooxml::XmlElement* hf, const std::vector<HeaderFooterSource>& sources,
                                       bool title_hides);

// A p:bg as a background: a style reference, a gradient (stops sorted,
// the first ten kept), a pattern, or a fill; none when it gives nothing.
std::optional<Background> read_background_props(const ooxml::XmlElement& bg, DrawingReadContext& ctx);

// True for the 48 pattern presets a background is drawn with.
bool is_known_background_pattern(std::string_view preset);

// The layout parts of a p:sldLayoutIdLst in order, through the master's
// relationships; entries that lead nowhere inside the package are skipped.
std::vector<std::string> collect_layout_id_targets(const ooxml::XmlElement* id_list, const ooxml::Package& pkg,
                                                   std::string_view master_part);

}  // namespace dravo::pptx
