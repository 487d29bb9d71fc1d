#pragma once
// DrawingML colours and the model's Color. A colour element (srgbClr,
// scrgbClr, sysClr, prstClr, schemeClr, hslClr) with its modifier children
// becomes automatic, a literal RGB value or a theme slot with one tint:
// tint, shade, lumMod and lumOff fold into that tint, which literal colours
// take at once and theme colours keep; everything else is dropped with its
// warning. The writer gives back a:srgbClr or a:schemeClr with a:lumMod,
// a:lumOff and a:alpha children.

#include <optional>
#include <string_view>
#include <utility>

#include "coremodel/color/rgb.hpp"
#include "coremodel/color/theme_color_slot.hpp"
#include "model/fill/color.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"

namespace dravo::pptx {

// True for the six colour element names.
bool is_color_element_name(std::string_view name);

// The DrawingML token of a slot: "dk1", "lt1", "dk2", "lt2", "accent1" to
// "accent6", "hlink", "folHlink".
std::string_view theme_slot_token(ThemeColorSlot slot);

// The 24 preset colour names (exact case) to their RGB values.
std::optional<Rgb> preset_color_rgb(std::string_view name);

// One colour element; any other element gives none, silently.
std::optional<Color> read_color(const ooxml::XmlElement& el, DrawingReadContext& ctx);

// The tint folded from a colour element's modifier children: a lumOff above
// 0 wins, then a lumMod below 1 (as lumMod - 1), then the last tint or shade;
// clamped to [-1, 1] and rounded to five decimals.
double read_color_modifiers(const ooxml::XmlElement& color_el, DrawingReadContext& ctx);

// read_color of the parent's first colour child; that child decides even when
// it gives no colour. No colour child: none.
std::optional<Color> read_color_choice(const ooxml::XmlElement& parent, DrawingReadContext& ctx);

// The first colour child with its opacity (1 opaque) taken from its alpha
// children, which then raise no warning.
std::optional<std::pair<Color, double>> read_color_with_alpha(const ooxml::XmlElement& parent,
                                                               DrawingReadContext& ctx);

// Writes one colour element; alpha below 1 adds an a:alpha child. Callers
// without an opacity pass 1.
void write_color(DrawingWriteContext& ctx, const Color& color, double alpha = 1.0);

}  // namespace dravo::pptx
