#include "model/geometry_json/preset_json.hpp"

#include <utility>

#include "json/detail/names.hpp"

namespace dravo::json {
namespace {

constexpr std::size_t kCustom = static_cast<std::size_t>(PresetKind::custom);
constexpr std::string_view kUnitForCustom = "invalid type: unit variant, expected struct variant";

// The index of a name, or kPresetKindCount.
constexpr auto kPresetOrder = detail::order_of_names(kPresetNames);
std::size_t find_name(std::string_view name) { return detail::find_variant(kPresetNames, kPresetOrder, name); }

bool read_custom_text(TextReader& r, Preset& out) {
  PresetCustom content;
  if (!Codec<PresetCustom>::read(r, content)) return false;
  out = Preset::custom(std::move(content.paths));
  return true;
}

}  // namespace

void Codec<Preset>::write(std::string& out, const Preset& p) {
  if (p.is_custom()) {
    out.append("{\"custom\":{\"paths\":");
    Codec<std::vector<GeomPath>>::write(out, p.paths);
    out.append("}}");
    return;
  }
  append_string(out, preset_kind_token(p.kind));
}

// The name as a string, or a one-member object holding the name: null for a
// preset kind, the content for "custom". Mirrors the reading of unit
// enumeration names, with "custom" as the one variant that carries data.
bool Codec<Preset>::read(TextReader& r, Preset& out) {
  int c = r.peek_ws();
  if (c == '"') {
    r.bump();
    std::string_view s;
    if (!r.read_string(s)) return false;
    std::size_t idx = find_name(s);
    if (idx == kPresetKindCount) return r.fail_here(msg::unknown_variant(s, kPresetNames));
    if (idx == kCustom) return r.fail_here(std::string(kUnitForCustom));
    out = Preset(static_cast<PresetKind>(idx));
    return true;
  }
  if (c == '{') {
    if (!r.open()) return false;
    int d = r.peek_ws();
    if (d != '"') {
      if (d == '}') return r.fail_peek("expected value");
      if (d < 0) return r.fail_peek("EOF while parsing a value");
      return r.fail_peek("key must be a string");
    }
    r.bump();
    std::string_view s;
    if (!r.read_string(s)) return false;
    std::size_t idx = find_name(s);
    if (idx == kPresetKindCount) return r.fail_here(msg::unknown_variant(s, kPresetNames));
    if (!r.colon()) return false;
    if (idx == kCustom) {
      if (!read_custom_text(r, out)) return false;
    } else {
      int v = r.peek_ws();
      if (v == 'n') {
        r.bump();
        if (!r.parse_ident("ull")) return false;
      } else if (v < 0) {
        return r.fail_peek("EOF while parsing a value");
      } else {
        return r.invalid_type([] { return std::string("unit"); });
      }
      out = Preset(static_cast<PresetKind>(idx));
    }
    int e = r.peek_ws();
    if (e == '}') return r.close_object(true);
    if (e < 0) return r.fail_here("EOF while parsing an object");
    return r.fail_here("expected value");
  }
  if (c < 0) return r.fail_peek("EOF while parsing a value");
  return r.fail_peek("expected value");
}

bool Codec<Preset>::read(TreeReader& t, const JsonValue& j, Preset& out) {
  if (j.is_string()) {
    std::size_t idx = find_name(j.as_string());
    if (idx == kPresetKindCount) return t.fail(msg::unknown_variant(j.as_string(), kPresetNames));
    if (idx == kCustom) return t.fail(std::string(kUnitForCustom));
    out = Preset(static_cast<PresetKind>(idx));
    return true;
  }
  if (j.is_object()) {
    const auto& obj = j.as_object();
    if (obj.size() != 1) return t.fail(msg::invalid_value("map", "map with a single key"));
    std::size_t idx = find_name(obj[0].key);
    if (idx == kPresetKindCount) return t.fail(msg::unknown_variant(obj[0].key, kPresetNames));
    const JsonValue& v = obj[0].value;
    if (idx == kCustom) {
      PresetCustom content;
      if (!Codec<PresetCustom>::read(t, v, content)) return false;
      out = Preset::custom(std::move(content.paths));
      return true;
    }
    if (!v.is_null() && !(v.is_object() && v.as_object().empty()))
      return t.fail(msg::invalid_type(describe(v), "unit"));
    out = Preset(static_cast<PresetKind>(idx));
    return true;
  }
  return t.fail(msg::invalid_type(describe(j), "string or map"));
}

}  // namespace dravo::json
