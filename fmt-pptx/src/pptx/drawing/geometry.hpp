#pragma once
// Shape outlines: a:prstGeom (a preset with the adjust values the file gives)
// and a:custGeom (guide formulas and paths). A custom geometry is evaluated
// once, for the shape's size at read time; only the resulting path numbers
// are kept. What the model cannot keep becomes a rectangle or is dropped,
// with its warning.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "coremodel/geometry/path.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "ooxml/xml/element.hpp"
#include "pptx/drawing/context.hpp"

namespace dravo::pptx {

// Adjust values by name (byte order): only those the file states.
using AdjustValues = std::map<std::string, std::int64_t>;

// The evaluation environment of one a:custGeom: the shape size and the
// guides computed so far.
struct CustomGuideEnv {
  double w = 0;
  double h = 0;
  std::unordered_map<std::string, double> guides;
};

// The geometry of a shape-properties element for a frame of w x h EMU: a
// preset, a custom geometry, or "rect" when there is neither (or no element).
std::pair<Preset, AdjustValues> read_geometry(const ooxml::XmlElement* sp_pr, double w, double h,
                                              WarningSink& sink);

// The "gd" entries of the element's "avLst" that are plain values
// ("val " and an integer) of a permitted name; every other entry is dropped
// with pptx.geom.adjust naming it and `shape_name`.
AdjustValues read_adjust_values(const ooxml::XmlElement& holder,
                                const std::vector<std::pair<std::string_view, std::int64_t>>& permitted,
                                std::string_view shape_name, WarningSink& sink);

// Evaluates every "gd" of the list ("avLst" or "gdLst") into the environment,
// in order.
void eval_guide_list(CustomGuideEnv& env, const ooxml::XmlElement* list, WarningSink& sink);

// A number first, then a guide, then a built-in name (l t r b w h hc vc ss
// ls, the cd angles, wd/hd/ssd with any decimal divisor); anything else is 0
// with pptx.geom.guide.
double eval_custom_operand(const CustomGuideEnv& env, std::string_view token, WarningSink& sink);

// The text's white-space separated operands, each evaluated, left to right.
std::vector<double> eval_operand_list(const CustomGuideEnv& env, std::string_view text, WarningSink& sink);

// The points ("pt" children, x and y evaluated) of a path command element.
std::vector<std::pair<double, double>> read_path_points(const CustomGuideEnv& env, const ooxml::XmlElement& cmd,
                                                        WarningSink& sink);

// a:prstGeom with its a:avLst, or a:custGeom with its paths; all numbers
// rounded to integers.
void write_geometry(DrawingWriteContext& ctx, const Preset& geometry, const AdjustValues& adjust);

// The a:avLst of the adjust values, ascending by name.
void write_adjust_list(DrawingWriteContext& ctx, const AdjustValues& adjust);

// A decimal floating-point literal: optional sign, digits with an optional
// fraction, optional exponent (no "inf" or "nan"); overflow gives infinity.
std::optional<double> parse_decimal_number(std::string_view text);

}  // namespace dravo::pptx
