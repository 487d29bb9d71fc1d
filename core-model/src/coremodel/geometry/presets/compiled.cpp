#include "coremodel/geometry/presets/compiled.hpp"

#include <cmath>
#include <unordered_map>

#include "coremodel/geometry/guide.hpp"
#include "coremodel/geometry/presets/preset_table.hpp"

namespace dravo {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

double angle_radians(double sixty_thousandths) { return (sixty_thousandths / 60000.0) * kRadiansPerDegree; }

using Names = std::unordered_map<std::string_view, std::uint32_t>;

Operand constant(double v) { return {Operand::Kind::constant, 0, v}; }

Operand compile_operand(std::string_view op, const Names* names) {
  using K = Operand::Kind;
  if (names)
    if (auto it = names->find(op); it != names->end()) return {K::slot, it->second, 0};
  if (auto n = parse_guide_number(op)) return constant(*n);
  switch (op.size()) {
    case 1:
      switch (op[0]) {
        case 'w':
        case 'r':
          return {K::w, 0, 0};
        case 'h':
        case 'b':
          return {K::h, 0, 0};
        default:
          return constant(0);  // l, t and any other single letter
      }
    case 2:
      if (op == "hc") return {K::half_w, 0, 0};
      if (op == "vc") return {K::half_h, 0, 0};
      if (op == "ss") return {K::ss, 0, 0};
      if (op == "ls") return {K::ls, 0, 0};
      break;
    case 3:
      if (op == "cd2") return constant(10800000.0);
      if (op == "cd4") return constant(5400000.0);
      if (op == "cd8") return constant(2700000.0);
      break;
    case 4:
      if (op == "3cd4") return constant(16200000.0);
      if (op == "3cd8") return constant(8100000.0);
      if (op == "5cd8") return constant(13500000.0);
      if (op == "7cd8") return constant(18900000.0);
      break;
    default:
      break;
  }
  auto divided = [&](std::size_t prefix, K kind) {
    auto n = parse_guide_number(op.substr(prefix));
    return n ? Operand{kind, 0, *n} : constant(0);
  };
  if (op.starts_with("ssd")) return divided(3, K::ss_over);
  if (op.starts_with("wd")) return divided(2, K::w_over);
  if (op.starts_with("hd")) return divided(2, K::h_over);
  return constant(0);
}

template <std::size_t N>
std::array<Operand, N> compile_all(const std::vector<std::string_view>& ops, std::size_t from, const Names& names) {
  std::array<Operand, N> out{};
  for (std::size_t i = 0; i < N; ++i)
    out[i] = from + i < ops.size() ? compile_operand(ops[from + i], &names) : constant(0);
  return out;
}

}  // namespace

double Operand::eval(const double* slots, double w, double h) const {
  switch (kind) {
    case Kind::slot:
      return slots[slot];
    case Kind::constant:
      return value;
    case Kind::w:
      return w;
    case Kind::h:
      return h;
    case Kind::half_w:
      return w * 0.5;
    case Kind::half_h:
      return h * 0.5;
    case Kind::ss:
      return std::fmin(w, h);
    case Kind::ls:
      return std::fmax(w, h);
    case Kind::w_over:
      return w / value;
    case Kind::h_over:
      return h / value;
    case Kind::ss_over:
      return std::fmin(w, h) / value;
  }
  return 0;
}

Operand compile_free_operand(std::string_view text) { return compile_operand(text, nullptr); }

GuideOp guide_op_from_token(std::string_view op) {
  static constexpr std::pair<std::string_view, GuideOp> kOps[] = {
      {"*/", GuideOp::mul_div}, {"+-", GuideOp::add_sub}, {"+/", GuideOp::add_div}, {"?:", GuideOp::if_else},
      {"abs", GuideOp::abs},    {"sqrt", GuideOp::sqrt},  {"max", GuideOp::max},    {"min", GuideOp::min},
      {"val", GuideOp::val},    {"mod", GuideOp::mod},    {"pin", GuideOp::pin},    {"at2", GuideOp::at2},
      {"sin", GuideOp::sin},    {"cos", GuideOp::cos},    {"tan", GuideOp::tan},    {"cat2", GuideOp::cat2},
      {"sat2", GuideOp::sat2}};
  for (auto [tok, g] : kOps)
    if (tok == op) return g;
  return GuideOp::unknown;
}

double apply_guide_op(GuideOp op, double x, double y, double z) {
  switch (op) {
    case GuideOp::mul_div:
      return z == 0 ? 0 : x * y / z;
    case GuideOp::add_sub:
      return (x + y) - z;
    case GuideOp::add_div:
      return z == 0 ? 0 : (x + y) / z;
    case GuideOp::if_else:
      return x > 0 ? y : z;
    case GuideOp::abs:
      return std::fabs(x);
    case GuideOp::sqrt:
      return x > 0 ? std::sqrt(x) : 0;
    case GuideOp::max:
      return std::fmax(x, y);
    case GuideOp::min:
      return std::fmin(x, y);
    case GuideOp::val:
      return x;
    case GuideOp::mod:
      return std::sqrt(x * x + y * y + z * z);
    case GuideOp::pin:
      return x > y ? x : (y > z ? z : y);
    case GuideOp::at2:
      return std::atan2(y, x) * kDegreesPerRadian * 60000.0;
    case GuideOp::sin:
      return x * std::sin(angle_radians(y));
    case GuideOp::cos:
      return x * std::cos(angle_radians(y));
    case GuideOp::tan:
      return x * std::tan(angle_radians(y));
    case GuideOp::cat2:
      return x * std::cos(std::atan2(z, y));
    case GuideOp::sat2:
      return x * std::sin(std::atan2(z, y));
    case GuideOp::unknown:
      break;
  }
  return 0;
}

CompiledDef compile_preset_def(const PresetDef& def) {
  CompiledDef out;
  Names names;
  std::uint32_t slot = 0;
  for (const auto& [name, dflt] : def.adjusts) {
    out.adjust_names.push_back(name);
    out.adjust_defaults.push_back(dflt);
    names.insert_or_assign(name, slot++);
  }
  for (const auto& g : def.guides) {
    CompiledDef::Guide cg;
    cg.op = g.tokens.empty() ? GuideOp::unknown : guide_op_from_token(g.tokens[0]);
    cg.args = compile_all<3>(g.tokens, 1, names);
    out.guides.push_back(cg);
    names.insert_or_assign(g.name, slot++);
  }
  for (const auto& p : def.paths) {
    CompiledDef::Path cp;
    for (const auto& c : p.commands) cp.commands.push_back({c.kind, compile_all<6>(c.operands, 0, names)});
    out.paths.push_back(std::move(cp));
  }
  for (const auto& s : def.sites) out.sites.push_back(compile_all<3>({s.ang, s.x, s.y}, 0, names));
  if (def.text_rect) {
    const auto& r = *def.text_rect;
    out.text_rect = compile_all<4>({r[0], r[1], r[2], r[3]}, 0, names);
  }
  const std::size_t n_adj = out.adjust_names.size();
  for (const auto& h : def.handles) {
    out.handles.push_back(compile_all<8>(std::vector<std::string_view>(h.ops.begin(), h.ops.end()), 0, names));
    // Guides reachable from the position operands; a guide only reads slots
    // before its own, so one backwards pass finds them all.
    std::vector<bool> needed(out.guides.size(), false);
    auto mark = [&](const Operand& o) {
      if (o.kind == Operand::Kind::slot && o.slot >= n_adj) needed[o.slot - n_adj] = true;
    };
    mark(out.handles.back()[6]);
    mark(out.handles.back()[7]);
    for (std::size_t i = out.guides.size(); i-- > 0;)
      if (needed[i])
        for (const auto& a : out.guides[i].args) mark(a);
    std::vector<std::uint32_t> list;
    for (std::size_t i = 0; i < needed.size(); ++i)
      if (needed[i]) list.push_back(static_cast<std::uint32_t>(i));
    out.handle_position_guides.push_back(std::move(list));
  }
  return out;
}

}  // namespace dravo
