/*
 * Reads a shape's geometry into a preset with adjust values or into custom paths, and writes
 * either back. For custom geometry, read_geometry builds an environment from the shape's size,
 * evaluates the adjust list and then the guide list into it, and resolves each path operand
 * against it, so the resulting paths hold plain numbers and no formulas. The order matters, since
 * a formula can use just the guides stored before it. Unusable input does not stop the reading: it
 * leaves a warning and a 0, a skipped entry or a plain rectangle.
 */
#include "pptx/drawing/geometry.hpp"

#include <cmath>

#include "coremodel/geometry/guide.hpp"
#include "coremodel/geometry/presets/compiled.hpp"
#include "coremodel/geometry/presets/preset_table.hpp"
#include "coremodel/geometry/rounding.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// True when the whole text is a decimal literal in the form above.
bool is_decimal_form(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" fail.
  std::size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exp = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exp;
    // An exponent needs a digit of its own: "1e" and "1e+" are not numbers.
    if (exp == 0) return false;
  }
  // Anything left over rejects the text. This is what keeps built-in names that begin with a
  // digit, such as "3cd4", from being read as the number 3.
  return i == s.size();
}

// A NaN height gives the width here and in larger, where a bare comparison would leave the result
// to the order of the operands.
double smaller(double w, double h) { return std::isnan(h) ? w : (h < w ? h : w); }
double larger(double w, double h) { return std::isnan(h) ? w : (h > w ? h : w); }

std::optional<double> builtin_operand(const CustomGuideEnv& env, std::string_view t) {
  const double w = env.w, h = env.h;
  if (t == "l" || t == "t") return 0.0;
  if (t == "r" || t == "w") return w;
  if (t == "b" || t == "h") return h;
  if (t == "hc") return w / 2;
  if (t == "vc") return h / 2;
  if (t == "ss") return smaller(w, h);
  if (t == "ls") return larger(w, h);
  // Angles are in 60000ths of a degree: cd2 is a half turn, 180 x 60000 = 10800000, and 3cd4 is
  // 270 x 60000 = 16200000.
  if (t == "cd2") return 10800000.0;
  if (t == "cd4") return 5400000.0;
  if (t == "cd8") return 2700000.0;
  if (t == "3cd4") return 16200000.0;
  if (t == "3cd8") return 8100000.0;
  if (t == "5cd8") return 13500000.0;
  if (t == "7cd8") return 18900000.0;
  // A divisor of 0 is not an error: the quotient is infinite.
  if (t.starts_with("wd"))
    if (auto n = parse_decimal_number(t.substr(2))) return w / *n;
  if (t.starts_with("hd"))
    if (auto n = parse_decimal_number(t.substr(2))) return h / *n;
  // The divisor is part of the name: with w 400 and h 200, "ssd4" is 200 / 4 = 50. If the rest is
  // no number, as in "ssdx", the name is unknown.
  if (t.starts_with("ssd"))
    if (auto n = parse_decimal_number(t.substr(3))) return smaller(w, h) / *n;
  return std::nullopt;
}

GeomPath read_path(const CustomGuideEnv& env, const XmlElement& path, WarningSink& sink) {
  GeomPath out;
  out.w = env.w;
  out.h = env.h;
  auto pw = ooxml::xml_attr(path, "w").and_then(parse_decimal_number);
  auto ph = ooxml::xml_attr(path, "h").and_then(parse_decimal_number);
  // The path's own coordinate space counts when both sizes can be read and at least one is
  // positive. Otherwise the shape's size stays: w="100" h="0" is taken, w="0" h="0" or a lone w is
  // not.
  if (pw && ph && (*pw > 0 || *ph > 0)) {
    out.w = *pw;
    out.h = *ph;
  }
  for (const XmlElement& c : ooxml::xml_child_elements(path)) {
    const std::string& n = c.name;
    if (n == "moveTo" || n == "lnTo") {
      auto pts = read_path_points(env, c, sink);
      // A move or line without a point is skipped without a warning; when there are several
      // points, the first is used.
      if (pts.empty()) continue;
      if (n == "moveTo")
        out.commands.push_back(PathCmd::MoveTo{pts[0].first, pts[0].second});
      else
        out.commands.push_back(PathCmd::LineTo{pts[0].first, pts[0].second});
    } else if (n == "arcTo") {
      auto arg = [&](std::string_view name) {
        return eval_custom_operand(env, ooxml::xml_attr(c, name).value_or("0"), sink);
      };
      double wr = arg("wR"), hr = arg("hR"), st = arg("stAng"), sw = arg("swAng");
      // The model holds degrees, so a start angle of 5400000 becomes 90. The radii stay in path
      // units.
      out.commands.push_back(PathCmd::ArcTo{wr, hr, st / 60000.0, sw / 60000.0});
    } else if (n == "quadBezTo") {
      auto pts = read_path_points(env, c, sink);
      // A curve with another number of points is dropped whole, since its control points could not
      // be told from its end point.
      if (pts.size() == 2)
        out.commands.push_back(PathCmd::QuadTo{pts[0].first, pts[0].second, pts[1].first, pts[1].second});
    } else if (n == "cubicBezTo") {
      auto pts = read_path_points(env, c, sink);
      if (pts.size() == 3)
        out.commands.push_back(PathCmd::CubicTo{pts[0].first, pts[0].second, pts[1].first, pts[1].second,
                                                pts[2].first, pts[2].second});
    } else if (n == "close") {
      out.commands.push_back(PathCmd::Close{});
    } else {
      warnings_push(sink, NewWarning("pptx.geom.command").with_param("command", n));
    }
  }
  // A missing attribute differs from "none", so paths are filled by default, and the lighter or
  // darker fill modes count as a plain fill. The stroke below is likewise on unless it is switched
  // off.
  out.fill = ooxml::xml_attr(path, "fill") != "none";
  auto stroke = ooxml::xml_attr(path, "stroke");
  out.stroke = !(stroke == "false" || stroke == "0");
  return out;
}

// Missing operands count as 0 and those after the third are ignored. For an unknown operator the
// result is 0 and known is set to false, which leaves the warning to the caller.
double apply_operator(std::string_view op, const std::vector<double>& args, bool& known) {
  GuideOp g = guide_op_from_token(op);
  known = g != GuideOp::unknown;
  if (!known) return 0;
  double x = args.size() > 0 ? args[0] : 0, y = args.size() > 1 ? args[1] : 0, z = args.size() > 2 ? args[2] : 0;
  double v = apply_guide_op(g, x, y, z);
  // atan2 gives -pi for a negative zero y: the range is (-cd2, cd2].
  if (g == GuideOp::at2 && v <= -10800000.0) v += 21600000.0;
  return v;
}

}  // namespace

std::optional<double> parse_decimal_number(std::string_view text) {
  // The form is checked first so that text outside it does not reach the number parser and can be
  // tried as a name.
  if (!is_decimal_form(text)) return std::nullopt;
  return parse_guide_number(text);
}

// Tries a number, then a guide, then a built-in name. A guide called "w" therefore hides the
// built-in width, and one called "5" cannot be reached. An unknown name gives a warning and 0, so
// evaluation goes on.
double eval_custom_operand(const CustomGuideEnv& env, std::string_view token, WarningSink& sink) {
  if (auto n = parse_decimal_number(token)) return *n;
  if (auto it = env.guides.find(std::string(token)); it != env.guides.end()) return it->second;
  if (auto b = builtin_operand(env, token)) return *b;
  warnings_push(sink, NewWarning("pptx.geom.guide").with_param("guide", token));
  return 0;
}

std::vector<double> eval_operand_list(const CustomGuideEnv& env, std::string_view text, WarningSink& sink) {
  std::vector<double> out;
  // An unknown token still adds its 0, which keeps the later values at their positions.
  for (std::string_view t : ooxml::xml_split_white_space(text)) out.push_back(eval_custom_operand(env, t, sink));
  return out;
}

void eval_guide_list(CustomGuideEnv& env, const XmlElement* list, WarningSink& sink) {
  if (!list) return;
  for (const XmlElement& gd : ooxml::xml_child_elements(*list)) {
    if (gd.name != "gd") continue;
    std::string_view fmla = ooxml::xml_attr(gd, "fmla").value_or("val 0");
    auto tokens = ooxml::xml_split_white_space(fmla);
    // A blank formula acts as "val" without an operand, which gives 0 just as a missing one does.
    std::string_view op = tokens.empty() ? std::string_view("val") : tokens[0];
    std::vector<double> args;
    for (std::size_t i = 1; i < tokens.size(); ++i) args.push_back(eval_custom_operand(env, tokens[i], sink));
    bool known = true;
    double v = apply_operator(op, args, known);
    if (!known) warnings_push(sink, NewWarning("pptx.geom.formula").with_param("formula", op));
    // Also stores the 0 of an unknown operator, so later references to this guide find it and do
    // not warn again. A guide without a name is evaluated for its warnings but not kept.
    if (auto name = ooxml::xml_attr(gd, "name")) env.guides.insert_or_assign(std::string(*name), v);
  }
}

// Returns as many points as there are pt children and leaves it to the caller to judge the count.
// A missing coordinate counts as 0.
std::vector<std::pair<double, double>> read_path_points(const CustomGuideEnv& env, const XmlElement& cmd,
                                                        WarningSink& sink) {
  std::vector<std::pair<double, double>> out;
  for (const XmlElement& pt : ooxml::xml_child_elements(cmd)) {
    if (pt.name != "pt") continue;
    double x = eval_custom_operand(env, ooxml::xml_attr(pt, "x").value_or("0"), sink);
    double y = eval_custom_operand(env, ooxml::xml_attr(pt, "y").value_or("0"), sink);
    out.emplace_back(x, y);
  }
  return out;
}

// Returns just the values the file states; defaults are not filled in, as the numbers in permitted
// are not used, only the names.
AdjustValues read_adjust_values(const XmlElement& holder,
                                const std::vector<std::pair<std::string_view, std::int64_t>>& permitted,
                                std::string_view shape_name, WarningSink& sink) {
  AdjustValues out;
  const XmlElement* av = ooxml::xml_child(holder, "avLst");
  if (!av) return out;
  for (const XmlElement& gd : ooxml::xml_child_elements(*av)) {
    if (gd.name != "gd") continue;
    std::string_view name = ooxml::xml_attr(gd, "name").value_or("");
    std::optional<std::int64_t> value;
    auto fmla = ooxml::xml_attr(gd, "fmla");
    bool allowed = false;
    for (const auto& p : permitted) allowed = allowed || p.first == name;
    // Accepts a plain constant and no other formula: "val 25000" gives 25000, while a computed
    // guide or a name this shape does not have leaves value empty and leads to the warning.
    if (fmla && fmla->starts_with("val ") && allowed) value = ooxml::xml_parse_i64(fmla->substr(4));
    if (value) {
      out.insert_or_assign(std::string(name), *value);
    } else {
      warnings_push(sink, NewWarning("pptx.geom.adjust").with_param("name", name).with_param("shape", shape_name));
    }
  }
  return out;
}

// Falls back to a rectangle without adjust values whenever no usable geometry is found. A prstGeom
// is looked for first, so it wins over a custGeom beside it.
std::pair<Preset, AdjustValues> read_geometry(const XmlElement* sp_pr, double w, double h, WarningSink& sink) {
  if (!sp_pr) return {Preset(PresetKind::rect), {}};
  if (const XmlElement* prst = ooxml::xml_child(*sp_pr, "prstGeom")) {
    std::string_view token = ooxml::xml_attr(*prst, "prst").value_or("rect");
    auto kind = preset_from_name(token);
    if (!kind) {
      warnings_push(sink, NewWarning("pptx.geom.preset").with_param("preset", token));
      // The adjust list is not read here, because its names belong to the unknown shape.
      return {Preset(PresetKind::rect), {}};
    }
    Preset p(*kind);
    return {p, read_adjust_values(*prst, preset_adjust_defaults(p), token, sink)};
  }
  if (const XmlElement* cust = ooxml::xml_child(*sp_pr, "custGeom")) {
    CustomGuideEnv env{w, h, {}};
    // Goes before gdLst, whose formulas may refer to the adjust values by name; the other way
    // round they would give warnings and 0.
    eval_guide_list(env, ooxml::xml_child(*cust, "avLst"), sink);
    eval_guide_list(env, ooxml::xml_child(*cust, "gdLst"), sink);
    std::vector<GeomPath> paths;
    if (const XmlElement* list = ooxml::xml_child(*cust, "pathLst"))
      for (const XmlElement& p : ooxml::xml_child_elements(*list))
        if (p.name == "path") paths.push_back(read_path(env, p, sink));
    if (paths.empty()) {
      warnings_push(sink, NewWarning("pptx.geom.noPaths"));
      return {Preset(PresetKind::rect), {}};
    }
    // No adjust values are returned, since they are already worked into the path coordinates.
    return {Preset::custom(std::move(paths)), {}};
  }
  return {Preset(PresetKind::rect), {}};
}

void write_adjust_list(DrawingWriteContext& ctx, const AdjustValues& adjust) {
  if (adjust.empty()) {
    // The list element is written even when there is nothing to put in it.
    ooxml::xml_write_empty(ctx.xml, "a:avLst");
    return;
  }
  ooxml::xml_write_start(ctx.xml, "a:avLst");
  // Uses the "val N" form, which is the one read_adjust_values accepts.
  for (const auto& [name, v] : adjust)
    ooxml::xml_write_empty(ctx.xml, "a:gd", {{"name", name}, {"fmla", "val " + format_i64(v)}});
  ooxml::xml_write_end(ctx.xml, "a:avLst");
}

namespace {

// Coordinates are written as whole numbers, so a fraction in the model is lost on writing.
std::string num(double v) { return format_i64(round_to_i64(v)); }

void write_points(DrawingWriteContext& ctx, std::string_view name, std::initializer_list<std::pair<double, double>> pts) {
  ooxml::xml_write_start(ctx.xml, name);
  for (const auto& [x, y] : pts) ooxml::xml_write_empty(ctx.xml, "a:pt", {{"x", num(x)}, {"y", num(y)}});
  ooxml::xml_write_end(ctx.xml, name);
}

void write_command(DrawingWriteContext& ctx, const PathCmd& cmd) {
  std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, PathCmd::MoveTo>) {
          write_points(ctx, "a:moveTo", {{c.x, c.y}});
        } else if constexpr (std::is_same_v<T, PathCmd::LineTo>) {
          write_points(ctx, "a:lnTo", {{c.x, c.y}});
        } else if constexpr (std::is_same_v<T, PathCmd::ArcTo>) {
          // Turns degrees back into 60000ths: 90 becomes 5400000. The angles are scaled before num
          // rounds them, which keeps fractions of a degree.
          ooxml::xml_write_empty(ctx.xml, "a:arcTo",
                                 {{"wR", num(c.wr)},
                                  {"hR", num(c.hr)},
                                  {"stAng", num(c.start_deg * 60000.0)},
                                  {"swAng", num(c.sweep_deg * 60000.0)}});
        } else if constexpr (std::is_same_v<T, PathCmd::QuadTo>) {
          // Control points go first and the end point last, the order in which read_path takes
          // them apart.
          write_points(ctx, "a:quadBezTo", {{c.x1, c.y1}, {c.x, c.y}});
        } else if constexpr (std::is_same_v<T, PathCmd::CubicTo>) {
          write_points(ctx, "a:cubicBezTo", {{c.x1, c.y1}, {c.x2, c.y2}, {c.x, c.y}});
        } else {
          // Reached by any command not named above; a new command type needs its own branch or it
          // would be written as a close.
          ooxml::xml_write_empty(ctx.xml, "a:close");
        }
      },
      cmd.v);
}

}  // namespace

void write_geometry(DrawingWriteContext& ctx, const Preset& geometry, const AdjustValues& adjust) {
  if (!geometry.is_custom()) {
    ooxml::xml_write_start(ctx.xml, "a:prstGeom", {{"prst", preset_name(geometry)}});
    write_adjust_list(ctx, adjust);
    ooxml::xml_write_end(ctx.xml, "a:prstGeom");
    return;
  }
  ooxml::xml_write_start(ctx.xml, "a:custGeom");
  // The lists stay empty because the paths hold evaluated numbers that refer to no guide. The
  // schema fixes the order of these elements, with rect and pathLst after them.
  for (std::string_view e : {"a:avLst", "a:gdLst", "a:ahLst", "a:cxnLst"}) ooxml::xml_write_empty(ctx.xml, e);
  // The values are built-in guide names, so the text rectangle is the shape's whole box at any
  // size.
  ooxml::xml_write_empty(ctx.xml, "a:rect", {{"l", "l"}, {"t", "t"}, {"r", "r"}, {"b", "b"}});
  ooxml::xml_write_start(ctx.xml, "a:pathLst");
  for (const GeomPath& p : geometry.paths) {
    std::vector<ooxml::XmlWriteAttr> attrs;
    std::string w = num(p.w), h = num(p.h);
    attrs.push_back({"w", w});
    attrs.push_back({"h", h});
    // Both attributes are written just when switched off, since read_path takes a missing one as
    // on.
    if (!p.fill) attrs.push_back({"fill", "none"});
    if (!p.stroke) attrs.push_back({"stroke", "0"});
    ooxml::xml_write_start(ctx.xml, "a:path", attrs);
    for (const PathCmd& c : p.commands) write_command(ctx, c);
    ooxml::xml_write_end(ctx.xml, "a:path");
  }
  ooxml::xml_write_end(ctx.xml, "a:pathLst");
  ooxml::xml_write_end(ctx.xml, "a:custGeom");
}

}  // namespace dravo::pptx
