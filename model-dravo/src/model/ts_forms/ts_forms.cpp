/*
 * Builds the TypeScript text for model types with hand-written JSON. Each describer returns the
 * expression by which other types refer to it, and named types also record a definition in the
 * TsTypes object passed through the calls.
 */
#include "model/ts_forms/ts_forms.hpp"

#include <vector>

#include "model/animation/animation.hpp"
#include "coremodel/geometry/path.hpp"
#include "model/shape/shape.hpp"
#include "model/transition/transition.hpp"
#include "model/values/color_scheme_colors.hpp"

namespace dravo::json {
namespace {

// Defines the type only if begin accepts the name, but returns the name either way. The caller has
// already built the type text by then, so nested types are described first.
std::string named(TsTypes& ts, std::string_view name, const std::string& type) {
  if (ts.begin(name)) ts.define(name, type);
  return std::string(name);
}

}  // namespace

// Media bytes travel as standard base64 text.
std::string TsDescribe<MediaBytes>::type(TsTypes&) { return "string"; }

std::string TsDescribe<MediaEntry>::type(TsTypes& ts) {
  return named(ts, "MediaEntry", "{ id: number; contentType: string; data: string; }");
}

std::string TsDescribe<Media>::type(TsTypes& ts) {
  return named(ts, "Media", "{ contentType: string; data: string; }");
}

// The media table: its entries in ascending id order.
std::string TsDescribe<MediaStore>::type(TsTypes& ts) {
  return named(ts, "MediaTable", ts_type<MediaEntry>(ts) + "[]");
}

std::string TsDescribe<DocumentMedia>::type(TsTypes& ts) { return ts_type<MediaStore>(ts); }

// Written as a Background, read also as a bare fill.
std::string TsDescribe<SlideBackground>::type(TsTypes& ts) { return ts_type<BackgroundOrFill>(ts); }

// A preset kind's token (also as {"token": null}), or custom geometry.
std::string TsDescribe<Preset>::type(TsTypes& ts) {
  if (!ts.begin("Preset")) return "Preset";
  std::string names;
  // Stops one short of the end, so the last preset name stays out of the union: entries a, b, c
  // give a | b. Custom geometry gets its own object form below.
  for (std::size_t i = 0; i + 1 < kPresetNames.size(); ++i)
    names += (i ? " | " : "") + ts_detail::quoted(kPresetNames[i]);
  // PresetName has no begin check of its own; the one for Preset above covers both.
  ts.define("PresetName", names);
  ts.define("Preset", "PresetName | { [K in PresetName]?: null } | { custom: { paths: " +
                          ts_type<std::vector<GeomPath>>(ts) + " } }");
  return "Preset";
}

}  // namespace dravo::json

namespace dravo {

void describe_unreached_model_types(json::TsTypes& ts) {
  ts.alias("SchemeColors", json::ts_type<SchemeColors>(ts));
  ts.alias("PathCmd", json::ts_type<PathCmd>(ts));
  ts.alias("GeomPath", json::ts_type<GeomPath>(ts));
  // TransitionOption is the same C++ type as EffectOption, so this name has to be given
  // explicitly.
  ts.alias("TransitionOption", json::ts_type<TransitionOption>(ts));
  ts.alias("AnimationKind", json::ts_type<AnimationKind>(ts));
  ts.alias("Shapes", json::ts_type<std::vector<Shape>>(ts));
  ts.alias("MediaEntry", json::ts_type<MediaEntry>(ts));
  ts.alias("Media", json::ts_type<Media>(ts));
  ts.alias("MediaTable", json::ts_type<MediaStore>(ts));
  ts.alias("MediaBytes", json::ts_type<MediaBytes>(ts));
  ts.alias("Preset", json::ts_type<Preset>(ts));
  ts.alias("SlideBackground", json::ts_type<std::optional<SlideBackground>>(ts));
}

}  // namespace dravo
