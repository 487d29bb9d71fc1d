/*
 * Writes a shape's geometry as JSON and reads it back, from text or from a parsed tree. Both
 * readers turn the name into an index in kPresetNames and branch on it: the custom index leads to
 * the record codec for the paths, other indexes convert straight to a PresetKind. That conversion
 * holds only while the names stay in kind order.
 */
#include "model/geometry_json/preset_json.hpp"

#include <utility>

#include "json/detail/names.hpp"

namespace dravo::json {
namespace {

constexpr std::size_t kCustom = static_cast<std::size_t>(PresetKind::custom);
constexpr std::string_view kUnitForCustom = "invalid type: unit variant, expected struct variant";

constexpr auto kPresetTable = detail::name_table(kPresetNames);

// Reads into a local record first, so out stays unchanged if the content fails.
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
// preset kind, the content for "custom". Read as unit enumeration names are,
// with "custom" as the one variant that carries data.
bool Codec<Preset>::read(TextReader& r, Preset& out) {
  std::size_t idx = 0;
  int c = r.peek_ws();
  if (c == '"') {
    // The name reader starts after the opening quote, so the quote is consumed first.
    r.bump();
    if (!detail::read_name_string_text(r, kPresetNames, idx, kPresetTable)) return false;
    if (idx == kCustom) return r.fail_here(std::string(kUnitForCustom));
    out = Preset(static_cast<PresetKind>(idx));
    return true;
  }
  if (c == '{') {
    if (!detail::read_name_key_text(r, kPresetNames, idx, kPresetTable)) return false;
    if (idx == kCustom) {
      if (!read_custom_text(r, out)) return false;
    } else {
      if (!detail::read_unit_value_text(r)) return false;
      out = Preset(static_cast<PresetKind>(idx));
    }
    // By now out is already set, so its value counts only if the object also closes correctly.
    return detail::close_name_object_text(r);
  }
  return detail::not_a_name_text(r, c);
}

bool Codec<Preset>::read(TreeReader& t, const JsonValue& j, Preset& out) {
  std::size_t idx = 0;
  if (j.is_string()) {
    if (!detail::read_name_tree(t, kPresetNames, j.as_string(), idx, kPresetTable)) return false;
    if (idx == kCustom) return t.fail(std::string(kUnitForCustom));
    out = Preset(static_cast<PresetKind>(idx));
    return true;
  }
  if (j.is_object()) {
    if (!detail::read_name_key_tree(t, j, kPresetNames, idx, kPresetTable)) return false;
    // Index 0 needs a member to exist, so this must stay after the successful key read.
    const JsonValue& v = j.as_object()[0].value;
    if (idx == kCustom) {
      PresetCustom content;
      if (!Codec<PresetCustom>::read(t, v, content)) return false;
      out = Preset::custom(std::move(content.paths));
      return true;
    }
    // A preset carries no content, so a tree may hold null or an empty object here:
    // {"roundRect":{}} is read like {"roundRect":null}, while {"roundRect":1} fails.
    if (!v.is_null() && !(v.is_object() && v.as_object().empty()))
      return t.fail(msg::invalid_type(describe(v), "unit"));
    out = Preset(static_cast<PresetKind>(idx));
    return true;
  }
  return t.fail(msg::invalid_type(describe(j), "string or map"));
}

}  // namespace dravo::json
