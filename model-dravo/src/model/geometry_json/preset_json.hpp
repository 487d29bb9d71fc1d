#pragma once
// JSON form of a shape's geometry (`Preset`): a preset kind as its token
// ("roundRect", or {"roundRect": null}), custom geometry as the one-member
// object {"custom":{"paths":[...]}}. The bare string "custom" is refused, as
// custom geometry always carries its paths; an unknown name is refused with
// all 178 names, "custom" last.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "coremodel/geometry/path.hpp"
#include "coremodel/geometry/preset_kind.hpp"
#include "json/declare.hpp"

namespace dravo {

// Every name of the geometry, in kind order: the 177 preset tokens, then
// "custom".
inline constexpr std::array<std::string_view, kPresetKindCount> kPresetNames = [] {
  std::array<std::string_view, kPresetKindCount> names{};
  for (std::size_t i = 0; i < kPresetKindCount; ++i) names[i] = kPresetInfos[i].token;
  return names;
}();

// The content of custom geometry, {"paths": [...]}.
struct PresetCustom {
  std::vector<GeomPath> paths;
  friend bool operator==(const PresetCustom&, const PresetCustom&);
};

// Messages name the content "struct variant Preset::Custom".
template <class = void>
constexpr auto json_declaration(json::For<PresetCustom>) {
  return json::compiled_apart(json::record<PresetCustom>("variant Preset::Custom",
                                    json::field("paths", &PresetCustom::paths)));
}

}  // namespace dravo

namespace dravo::json {

template <>
struct Codec<Preset> {
  static void write(std::string& out, const Preset& p);
  static bool read(TextReader& r, Preset& out);
  static bool read(TreeReader& t, const JsonValue& j, Preset& out);
};

}  // namespace dravo::json

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::PresetCustom);
