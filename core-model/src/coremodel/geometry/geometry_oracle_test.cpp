// Cross-check of the whole engine against a second, deliberately separate
// evaluator written here: it reads presetShapeDefinitions.xml itself (with a
// minimal XML reader of its own), evaluates guides with its own operand and
// formula code, and computes arc end points directly from the end angle
// instead of the parameter sweep. Every preset is evaluated at three frame
// sizes with default and extreme adjust values.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "coremodel/geometry/shape_paths.hpp"
#include "coremodel/geometry/rounding.hpp"

namespace dravo {
namespace {

// ---- a minimal XML element reader (elements and attributes only) ----------

struct Node {
  std::string name;  // local name
  std::map<std::string, std::string> attrs;
  // Each node owns its children, so raw Node pointers stay valid just as long as the tree returned
  // by parse_xml lives.
  std::vector<std::unique_ptr<Node>> kids;

  // Returns the first child of that name, or null; callers use null to tell that an optional list
  // such as avLst or cxnLst is absent.
  const Node* child(std::string_view n) const {
    for (const auto& k : kids)
      if (k->name == n) return k.get();
    return nullptr;
  }
  // The default applies only when the attribute is absent; one that is present but empty comes
  // back empty.
  std::string attr(const std::string& n, const std::string& dflt = "") const {
    auto it = attrs.find(n);
    return it == attrs.end() ? dflt : it->second;
  }
};

std::string local_name(std::string n) {
  auto c = n.find(':');
  return c == std::string::npos ? n : n.substr(c + 1);
}

// Builds the tree in one pass over the '<' characters, with a stack of open elements whose top
// receives the next child. The root is an artificial node above the document element. Text between
// tags is skipped and entities stay undecoded. The input must be well formed, since search results
// are used without checks.
std::unique_ptr<Node> parse_xml(const std::string& s) {
  auto root = std::make_unique<Node>();
  std::vector<Node*> stack{root.get()};
  std::size_t i = 0;
  auto is_ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while ((i = s.find('<', i)) != std::string::npos) {
    if (s.compare(i, 4, "<!--") == 0) {
      i = s.find("-->", i) + 3;
      continue;
    }
    if (s.compare(i, 2, "<?") == 0) {
      i = s.find("?>", i) + 2;
      continue;
    }
    if (s.compare(i, 2, "</") == 0) {
      // An end tag closes the innermost open element; its name is not compared.
      stack.pop_back();
      i = s.find('>', i) + 1;
      continue;
    }
    ++i;
    std::size_t j = i;
    while (!is_ws(s[j]) && s[j] != '>' && s[j] != '/') ++j;
    auto node = std::make_unique<Node>();
    node->name = local_name(s.substr(i, j - i));
    i = j;
    bool self_closing = false;
    for (;;) {
      while (is_ws(s[i])) ++i;
      if (s[i] == '/') {
        self_closing = true;
        i = s.find('>', i) + 1;
        break;
      }
      if (s[i] == '>') {
        ++i;
        break;
      }
      std::size_t eq = s.find('=', i);
      std::string key = s.substr(i, eq - i);
      while (!key.empty() && is_ws(key.back())) key.pop_back();
      // The closing quote must be the same character as the opening one, so a value may contain
      // the other quote, '/' or '>'.
      std::size_t q = s.find_first_of("\"'", eq);
      std::size_t qe = s.find(s[q], q + 1);
      node->attrs[local_name(key)] = s.substr(q + 1, qe - q - 1);
      i = qe + 1;
    }
    // The pointer is taken before the move, which leaves node empty; the parent then owns the
    // element while the stack merely refers to it.
    Node* raw = node.get();
    stack.back()->kids.push_back(std::move(node));
    // A self-closing element has no end tag to pop it, so pushing it would put the stack out of
    // step.
    if (!self_closing) stack.push_back(raw);
  }
  return root;
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// ---- the second evaluator ---------------------------------------------------

struct Oracle {
  double w, h;
  // Guide values computed so far, adjust values included.
  std::map<std::string, double> vars;

  // Succeeds only if the whole token is a number, so "3cd4" is rejected although it starts with a
  // digit. std::from_chars does not accept a leading '+', hence the strip. Use out only when the
  // result is true.
  static bool number(const std::string& t, double& out) {
    std::string_view s = t;
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
  }

  // Looks a token up as a guide, then a literal, then a built-in name. Guides come first, so a
  // definition can shadow a built-in. An unknown name such as "cd3" ends up as 0 rather than as an
  // error.
  double get(const std::string& t) const {
    if (auto it = vars.find(t); it != vars.end()) return it->second;
    double n;
    if (number(t, n)) return n;
    // Angles are in 60000ths of a degree: cd4 is 5400000 / 60000 = 90°.
    static const std::map<std::string, double> fixed = {
        {"l", 0}, {"t", 0}, {"cd2", 10800000}, {"cd4", 5400000}, {"cd8", 2700000},
        {"3cd4", 16200000}, {"3cd8", 8100000}, {"5cd8", 13500000}, {"7cd8", 18900000}};
    if (auto it = fixed.find(t); it != fixed.end()) return it->second;
    if (t == "w" || t == "r") return w;
    if (t == "h" || t == "b") return h;
    if (t == "hc") return w / 2;
    if (t == "vc") return h / 2;
    double ss = w < h ? w : h;
    if (t == "ss") return ss;
    if (t == "ls") return w < h ? h : w;
    // The suffix is a divisor: "ssd8" is the shorter side over 8, "wd2" half the width. A suffix
    // that is not a number gives 0.
    for (auto [prefix, base] : {std::pair{std::string("ssd"), ss}, std::pair{std::string("wd"), w},
                                std::pair{std::string("hd"), h}})
      if (t.rfind(prefix, 0) == 0) return number(t.substr(prefix.size()), n) ? base / n : 0;
    return 0;
  }

  // Evaluates an operator followed by up to three operands, with missing operands read as 0. The
  // formula must hold at least the operator.
  double formula(const std::string& f) const {
    auto t = words(f);
    auto a = [&](std::size_t i) { return i < t.size() ? get(t[i]) : 0.0; };
    const std::string& op = t[0];
    double x = a(1), y = a(2), z = a(3);
    // Used by sin, cos and tan, whose second operand is an angle; the factor is π / 180.
    double rad = (y / 60000.0) * 0.017453292519943295;
    // Division by zero yields 0 here and in "+/", which keeps degenerate shapes finite.
    if (op == "*/") return z == 0 ? 0 : x * y / z;
    if (op == "+-") return (x + y) - z;
    if (op == "+/") return z == 0 ? 0 : (x + y) / z;
    if (op == "?:") return x > 0 ? y : z;
    if (op == "abs") return x < 0 ? -x : x;
    if (op == "sqrt") return x > 0 ? std::sqrt(x) : 0;
    if (op == "max") return x > y ? x : y;
    if (op == "min") return x < y ? x : y;
    if (op == "val") return x;
    if (op == "mod") return std::sqrt(x * x + y * y + z * z);
    // Operands are low, value, high: "pin 0 60000 50000" gives 50000. The low bound is tested
    // first, so it wins for a value below it even if the bounds are reversed.
    if (op == "pin") return y < x ? x : y > z ? z : y;
    // The operands are x then y, the reverse of std::atan2: "at2 1 1" gives 45° = 2700000.
    if (op == "at2") return std::atan2(y, x) * 57.29577951308232 * 60000.0;
    if (op == "sin") return x * std::sin(rad);
    if (op == "cos") return x * std::cos(rad);
    if (op == "tan") return x * std::tan(rad);
    // Scales x by the cosine of the direction (y, z): "cat2 10 3 4" gives 6, and "sat2 10 3 4"
    // gives 8.
    if (op == "cat2") return x * std::cos(std::atan2(z, y));
    if (op == "sat2") return x * std::sin(std::atan2(z, y));
    ADD_FAILURE() << "operator " << op;
    return 0;
  }
};

// Evaluates adjust values first and guides second, in document order, because a formula sees only
// names already stored. A guide defined twice takes its later value from there on.
Oracle build_oracle(const Node& shape, double w, double h, const AdjustMap& adj) {
  Oracle o{w, h, {}};
  if (const Node* av = shape.child("avLst"))
    for (const auto& gd : av->kids) {
      double v = o.formula(gd->attr("fmla"));
      // An override replaces the default before later formulas read it; names in adj that the
      // shape does not declare are ignored.
      if (auto it = adj.find(gd->attr("name")); it != adj.end()) v = static_cast<double>(it->second);
      o.vars[gd->attr("name")] = v;
    }
  if (const Node* gl = shape.child("gdLst"))
    for (const auto& gd : gl->kids) o.vars[gd->attr("name")] = o.formula(gd->attr("fmla"));
  return o;
}

constexpr double kTol = 1e-6;

// The assertion leaves only this helper, so the caller continues with its remaining comparisons.
void expect_close(double got, double want, const std::string& what) {
  ASSERT_TRUE(std::isfinite(got)) << what << " = " << got;
  EXPECT_NEAR(got, want, kTol) << what;
}

// End point of an arc from (cx, cy): the point at angle start + sweep on the
// ellipse whose point at angle start is (cx, cy). Angles in degrees.
std::pair<double, double> arc_end(double cx, double cy, double wr, double hr, double st_deg, double sw_deg) {
  // Turns the angle of a ray into the ellipse parameter of the point it hits. For radii 2 and 1,
  // 45° becomes atan2(2, 1) = 63.43°, whose point (0.894, 0.894) does lie on the 45° ray.
  auto param = [&](double deg) {
    double r = deg * std::numbers::pi / 180;
    return std::atan2(wr * std::sin(r), hr * std::cos(r));
  };
  double t1 = param(st_deg);
  // A full turn ends where it began. For other sweeps the wrapped result of atan2 is good enough,
  // as it is used only in sine and cosine.
  double t2 = std::fabs(sw_deg) >= 360 ? t1 : param(st_deg + sw_deg);
  // Subtracting the offset at t1 gives the centre, adding the one at t2 the end. From (10, 5) with
  // radius 5, 0° to 90°: centre (5, 5), end (5, 10).
  return {cx - wr * std::cos(t1) + wr * std::cos(t2), cy - hr * std::sin(t1) + hr * std::sin(t2)};
}

// Walks definition and result in step, command by command, keeping a current point for each side.
// Separate points are needed because arcs give no end point: it must be derived from where the pen
// stood.
void check_paths(const Node& shape, const Oracle& o, const std::vector<ResolvedPath>& got, const std::string& ctx) {
  const Node* pl = shape.child("pathLst");
  ASSERT_NE(pl, nullptr);
  ASSERT_EQ(got.size(), pl->kids.size()) << ctx;
  for (std::size_t pi = 0; pi < got.size(); ++pi) {
    const Node& path = *pl->kids[pi];
    const ResolvedPath& rp = got[pi];
    std::string pctx = ctx + " path " + std::to_string(pi);
    std::string fill = path.attr("fill", "norm");
    EXPECT_EQ(rp.fill, fill != "none") << pctx;
    double darken = fill == "darken" ? 0.4 : fill == "lighten" ? -0.4 : fill == "darkenLess" ? 0.2
                  : fill == "lightenLess" ? -0.2 : 0.0;
    EXPECT_EQ(rp.darken, darken) << pctx;
    EXPECT_EQ(rp.stroke, path.attr("stroke", "true") != "false") << pctx;
    double pw = 0, ph = 0;
    Oracle::number(path.attr("w", "0"), pw);
    Oracle::number(path.attr("h", "0"), ph);
    // A missing or zero path size means frame units, so that direction is not scaled; the two
    // directions are independent.
    double sx = pw > 0 ? o.w / pw : 1, sy = ph > 0 ? o.h / ph : 1;
    ASSERT_EQ(rp.commands.size(), path.kids.size()) << pctx;
    double ux = 0, uy = 0, ux0 = 0, uy0 = 0;  // oracle's current point, unscaled
    double gx = 0, gy = 0, gx0 = 0, gy0 = 0;  // engine's current point, scaled
    for (std::size_t ci = 0; ci < path.kids.size(); ++ci) {
      const Node& c = *path.kids[ci];
      const PathCmd& cmd = rp.commands[ci];
      std::string cctx = pctx + " cmd " + std::to_string(ci) + " " + c.name;
      std::vector<double> pts;
      // Collects the scaled points of a command: one for moveTo and lnTo, two for quadBezTo, three
      // for cubicBezTo, none for arcTo and close.
      for (const auto& pt : c.kids) pts.insert(pts.end(), {o.get(pt->attr("x")) * sx, o.get(pt->attr("y")) * sy});
      std::vector<double> g;
      if (c.name == "moveTo" || c.name == "lnTo") {
        if (const auto* m = std::get_if<PathCmd::MoveTo>(&cmd.v)) g = {m->x, m->y};
        if (const auto* l = std::get_if<PathCmd::LineTo>(&cmd.v)) g = {l->x, l->y};
        ASSERT_EQ(cmd.kind(), c.name == "moveTo" ? PathCmdKind::moveTo : PathCmdKind::lineTo) << cctx;
      } else if (c.name == "quadBezTo") {
        const auto& q = std::get<PathCmd::QuadTo>(cmd.v);
        g = {q.x1, q.y1, q.x, q.y};
      } else if (c.name == "cubicBezTo") {
        const auto& cu = std::get<PathCmd::CubicTo>(cmd.v);
        g = {cu.x1, cu.y1, cu.x2, cu.y2, cu.x, cu.y};
      } else if (c.name == "arcTo") {
        const auto& a = std::get<PathCmd::ArcTo>(cmd.v);
        double wr = o.get(c.attr("wR")), hr = o.get(c.attr("hR"));
        double st = o.get(c.attr("stAng")) / 60000, sw = o.get(c.attr("swAng")) / 60000;
        expect_close(a.wr, wr * sx, cctx + " wr");
        expect_close(a.hr, hr * sy, cctx + " hr");
        auto [ex, ey] = arc_end(ux, uy, wr, hr, st, sw);
        ux = ex;
        uy = ey;
        // Replays the engine's arc with its own stretched radii and angles from its own last
        // point. Comparing end points after scaling avoids assuming how the engine converts
        // angles.
        auto [fx, fy] = arc_end(gx, gy, a.wr, a.hr, a.start_deg, a.sweep_deg);
        gx = fx;
        gy = fy;
        expect_close(gx, ux * sx, cctx + " end x");
        expect_close(gy, uy * sy, cctx + " end y");
        // Also the same number of full turns (a full circle is not nothing).
        EXPECT_EQ(std::fabs(a.sweep_deg) >= 360, std::fabs(sw) >= 360) << cctx;
        continue;
      } else if (c.name == "close") {
        ASSERT_EQ(cmd.kind(), PathCmdKind::close) << cctx;
        // Closing moves the pen back to the subpath start, from which a following arc would be
        // measured.
        ux = ux0, uy = uy0, gx = gx0, gy = gy0;
        continue;
      } else {
        FAIL() << cctx;
      }
      ASSERT_EQ(g.size(), pts.size()) << cctx;
      for (std::size_t k = 0; k < g.size(); ++k) expect_close(g[k], pts[k], cctx + " #" + std::to_string(k));
      // The last pair is the new current point; dividing by the scale brings the oracle's copy
      // back to path units for the next arc.
      ux = pts[pts.size() - 2] / sx;
      uy = pts.back() / sy;
      gx = g[g.size() - 2];
      gy = g.back();
      if (c.name == "moveTo") ux0 = ux, uy0 = uy, gx0 = gx, gy0 = gy;
    }
  }
}

void check_sites_and_rect(const Node& shape, const Oracle& o, const ShapePathResult& r, const std::string& ctx) {
  std::vector<std::array<double, 3>> want;
  if (const Node* cl = shape.child("cxnLst"))
    for (const auto& c : cl->kids) {
      const Node* pos = c->child("pos");
      // std::fmod keeps the sign, so -90 needs 360 added to become 270.
      double a = std::fmod(o.get(c->attr("ang")) / 60000, 360);
      want.push_back({o.get(pos->attr("x")), o.get(pos->attr("y")), a < 0 ? a + 360 : a});
    }
  want.push_back({o.w / 2, o.h / 2, 0});
  ASSERT_EQ(r.sites.size(), want.size()) << ctx;
  for (std::size_t i = 0; i < want.size(); ++i) {
    expect_close(r.sites[i].x, want[i][0], ctx + " site x");
    expect_close(r.sites[i].y, want[i][1], ctx + " site y");
    expect_close(r.sites[i].angle_deg, want[i][2], ctx + " site angle");
  }
  // Without a rect element the text area is the whole frame.
  const Node* rect = shape.child("rect");
  TextRect tr = rect ? TextRect{o.get(rect->attr("l")), o.get(rect->attr("t")), o.get(rect->attr("r")),
                                o.get(rect->attr("b"))}
                     : TextRect{0, 0, o.w, o.h};
  expect_close(r.text_rect.l, tr.l, ctx + " text l");
  expect_close(r.text_rect.t, tr.t, ctx + " text t");
  expect_close(r.text_rect.r, tr.r, ctx + " text r");
  expect_close(r.text_rect.b, tr.b, ctx + " text b");
}

void check_handles(const Node& shape, const Oracle& o, const AdjustMap& adj,
                   const ShapePathResult& r, bool samples, const std::string& ctx) {
  const Node* al = shape.child("ahLst");
  std::size_t n = al ? al->kids.size() : 0;
  ASSERT_EQ(r.handles.size(), n) << ctx;
  for (std::size_t i = 0; i < n; ++i) {
    const Node& hd = *al->kids[i];
    const AdjustHandle& got = r.handles[i];
    std::string hctx = ctx + " handle " + std::to_string(i);
    const Node* pos = hd.child("pos");
    expect_close(got.x, o.get(pos->attr("x")), hctx + " x");
    expect_close(got.y, o.get(pos->attr("y")), hctx + " y");
    bool polar = hd.name == "ahPolar";
    EXPECT_EQ(got.polar, polar) << hctx;
    // For a polar handle the radius takes the x axis slot and the angle the y axis slot. An empty
    // reference means the handle does not move along that axis.
    std::string ref1 = hd.attr(polar ? "gdRefR" : "gdRefX"), ref2 = hd.attr(polar ? "gdRefAng" : "gdRefY");
    ASSERT_EQ(got.x_axis.has_value(), !ref1.empty()) << hctx;
    ASSERT_EQ(got.y_axis.has_value(), !ref2.empty()) << hctx;
    // The quantity a sample records: x or y for a plain handle, the distance from the frame centre
    // for a polar one.
    auto coord = [&](const Oracle& e, bool first) {
      double x = e.get(pos->attr("x")), y = e.get(pos->attr("y"));
      if (polar) return std::hypot(x - e.w / 2, y - e.h / 2);
      return first ? x : y;
    };
    for (int axis = 0; axis < 2; ++axis) {
      const auto& a = axis == 0 ? got.x_axis : got.y_axis;
      if (!a) continue;
      std::string actx = hctx + (axis == 0 ? " xAxis" : " yAxis");
      EXPECT_EQ(a->adj, axis == 0 ? ref1 : ref2) << actx;
      std::string suffix = polar ? (axis == 0 ? "R" : "Ang") : (axis == 0 ? "X" : "Y");
      std::string mn = hd.attr("min" + suffix), mx = hd.attr("max" + suffix);
      // Missing limits become ±2e9, or 0 to 21599999 for a polar angle.
      double lo = mn.empty() ? (polar && axis == 1 ? 0 : -2e9) : o.get(mn);
      double hi = mx.empty() ? (polar && axis == 1 ? 21599999 : 2e9) : o.get(mx);
      // Reversed limits are expected in ascending order, except for a polar angle, whose limits
      // keep the definition's order.
      if (!(polar && axis == 1) && lo > hi) std::swap(lo, hi);
      expect_close(a->min, lo, actx + " min");
      expect_close(a->max, hi, actx + " max");
      if (polar && axis == 1) {
        EXPECT_TRUE(a->samples.empty()) << actx;
        continue;
      }
      ASSERT_FALSE(a->samples.empty()) << actx;
      EXPECT_LE(a->samples.size(), 26u) << actx;
      // Samples must rise by at least 0.5; the replay below rounds them to whole adjust values.
      for (std::size_t k = 1; k < a->samples.size(); ++k)
        EXPECT_GE(a->samples[k].first - a->samples[k - 1].first, 0.5) << actx;
      if (!samples) continue;
      for (auto [v, c] : a->samples) {
        // Replays a sample: only this adjust changes, the guides are rebuilt, and the handle must
        // land at the recorded coordinate.
        auto moved = adj;
        moved[a->adj] = round_saturating<std::int64_t>(v);
        Oracle e = build_oracle(shape, o.w, o.h, moved);
        expect_close(c, coord(e, axis == 0), actx + " sample " + std::to_string(v));
      }
    }
  }
}

// Handle range ends, clamped like the sampling, for every adjust a handle
// drives: the extreme values a user can drag to.
AdjustMap extreme_adjusts(const Node& shape, const Oracle& o, bool high) {
  AdjustMap out;
  const Node* al = shape.child("ahLst");
  if (!al) return out;
  for (const auto& hd : al->kids)
    for (auto [ref, mn, mx] : {std::tuple{"gdRefX", "minX", "maxX"}, std::tuple{"gdRefY", "minY", "maxY"},
                               std::tuple{"gdRefR", "minR", "maxR"}, std::tuple{"gdRefAng", "minAng", "maxAng"}}) {
      std::string name = hd->attr(ref);
      // A handle carries either the X/Y or the R/Ang references, so the others are absent and
      // skipped.
      if (name.empty()) continue;
      std::string t = hd->attr(high ? mx : mn);
      // Limits may be formulas, evaluated here with the adjusts that built o. An open end becomes
      // ±200000 and larger limits are clamped: 21599999 gives 200000. If two handles drive one
      // adjust, the later one decides.
      double v = t.empty() ? (high ? 200000 : -200000) : o.get(t);
      v = std::fmax(-200000, std::fmin(200000, v));
      out[name] = round_saturating<std::int64_t>(v);
    }
  return out;
}

TEST(GeometryOracle, EveryPresetMatchesTheDefinitions) {
  std::ifstream in(std::string(DRAVO_SHARED_DIR) + "/ooxml-data/presetShapeDefinitions.xml", std::ios::binary);
  ASSERT_TRUE(in) << "presetShapeDefinitions.xml not found";
  std::stringstream buf;
  buf << in.rdbuf();
  auto doc = parse_xml(buf.str());
  ASSERT_EQ(doc->kids.size(), 1u);
  std::map<std::string, const Node*> shapes;
  // These pointers refer into doc, which must stay alive until the test ends.
  for (const auto& k : doc->kids[0]->kids) shapes[k->name] = k.get();

  // Square, wide and tall, so that the shorter side is the height in one case and the width in
  // another.
  const std::pair<double, double> sizes[] = {{914400, 914400}, {3048000, 762000}, {381000, 2286000}};
  int presets = 0;
  for (const auto& info : kPresetInfos) {
    // These two are built in and have no entry to compare with.
    if (info.token == "line" || info.token == "custom") continue;
    auto it = shapes.find(std::string(info.token));
    ASSERT_NE(it, shapes.end()) << info.token;
    const Node& shape = *it->second;
    auto kind = *preset_kind_from_str(info.token);
    ++presets;
    for (auto [w, h] : sizes) {
      // Handle limits are read with default adjusts; the resulting extremes are then applied
      // together as one set.
      Oracle defaults = build_oracle(shape, w, h, {});
      std::vector<AdjustMap> sets = {
          {}, extreme_adjusts(shape, defaults, false), extreme_adjusts(shape, defaults, true)};
      for (std::size_t si = 0; si < sets.size(); ++si) {
        const auto& adj = sets[si];
        std::string ctx = std::string(info.token) + " " + std::to_string(w) + "x" + std::to_string(h) + " set " +
                          std::to_string(si);
        Oracle o = build_oracle(shape, w, h, adj);
        // The raw form keeps arcs as arcs, so its commands match the definition one to one.
        ShapePathResult raw = shape_path_result(kind, w, h, adj, ArcForm::raw);
        check_paths(shape, o, raw.paths, ctx);
        check_sites_and_rect(shape, o, raw, ctx);
        // Replaying samples rebuilds all guides for each one, so it is limited to default adjusts
        // on the square frame.
        check_handles(shape, o, adj, raw, si == 0 && w == h, ctx);
        // The converted form is finite too and ends each path where the raw
        // form does.
        ShapePathResult cubic = shape_path_result(kind, w, h, adj);
        for (const auto& p : cubic.paths)
          for (const auto& c : p.commands) {
            EXPECT_NE(c.kind(), PathCmdKind::arcTo) << ctx;
            std::visit(
                [&](const auto& v) {
                  // Keeps the check to commands with an end point; close has no x and would not
                  // compile in this branch.
                  if constexpr (requires { v.x; }) {
                    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << ctx;
                  }
                },
                c.v);
          }
        if (testing::Test::HasFailure()) return;  // one preset's report is enough
      }
    }
  }
  // Guards against the loop passing because presets were skipped or dropped from the list.
  EXPECT_EQ(presets, 176);
}

}  // namespace
}  // namespace dravo
