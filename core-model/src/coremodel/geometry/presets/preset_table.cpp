#include "coremodel/geometry/presets/preset_table.hpp"

#include <charconv>

namespace dravo {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::vector<std::string_view> split_tokens(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && is_space(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !is_space(line[i])) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

double read_f64_or_zero(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return 0;
  return v;
}

std::int64_t read_i64_or_zero(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return 0;
  std::int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return 0;
  return v;
}

std::string_view tok(const std::vector<std::string_view>& t, std::size_t i) {
  return i < t.size() ? t[i] : std::string_view();
}

void finish(PresetTable& table, PresetDef& def) {
  if (def.name.empty()) return;
  def.compiled = compile_preset_def(def);
  std::string_view name = def.name;
  table.insert_or_assign(name, std::move(def));
}

}  // namespace

PresetTable build_preset_table(std::string_view text) {
  PresetTable table;
  table.reserve(256);
  PresetDef cur;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (!line.empty() && line.front() == '@') {
      finish(table, cur);
      cur = PresetDef{};
      cur.name = line.substr(1);
      continue;
    }
    auto t = split_tokens(line);
    if (t.empty()) continue;
    if (t[0].size() == 1) {
      switch (t[0][0]) {
        case 'P': {
          PresetDef::Path p;
          p.w = read_f64_or_zero(tok(t, 1));
          p.h = read_f64_or_zero(tok(t, 2));
          p.fill = tok(t, 3);
          p.stroke = tok(t, 4) == "1";
          cur.paths.push_back(std::move(p));
          continue;
        }
        case 'c':
          cur.sites.push_back({tok(t, 1), tok(t, 2), tok(t, 3)});
          continue;
        case 'g':
          cur.guides.push_back({tok(t, 1), t.size() > 2 ? std::vector(t.begin() + 2, t.end())
                                                         : std::vector<std::string_view>{std::string_view()}});
          continue;
        case 'h':
        case 'p': {
          PresetDef::Handle h;
          for (std::size_t i = 0; i < 8; ++i) h.ops[i] = tok(t, i + 1);
          h.polar = t[0][0] == 'p';
          cur.handles.push_back(h);
          continue;
        }
        case 'r':
          cur.text_rect = std::array{tok(t, 1), tok(t, 2), tok(t, 3), tok(t, 4)};
          continue;
        case 'v':
          cur.adjusts.emplace_back(tok(t, 1), read_i64_or_zero(tok(t, 2)));
          continue;
        default:
          break;
      }
    }
    if (cur.paths.empty()) continue;  // a command before the first path
    cur.paths.back().commands.push_back({t[0][0], std::vector(t.begin() + 1, t.end())});
  }
  finish(table, cur);
  return table;
}

const PresetDef* preset_def_by_name(std::string_view name) {
  static const PresetTable table = build_preset_table(preset_table_text());
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

const PresetDef* preset_def(PresetKind kind) {
  if (kind == PresetKind::line || kind == PresetKind::custom) return nullptr;
  if (static_cast<std::size_t>(kind) >= kPresetKindCount) return nullptr;
  return preset_def_by_name(preset_kind_token(kind));
}

std::vector<std::pair<std::string_view, std::int64_t>> preset_adjust_defaults(const Preset& geometry) {
  const PresetDef* def = preset_def(geometry.kind);
  if (!def) return {};
  return def->adjusts;
}

}  // namespace dravo
