/*
 * Defines the choices for slide transitions, animation effects and media playback, with the names
 * they have in JSON. As in the chart enumerations, a value and its name are matched only by
 * position, and json_declaration passes the name array on to declare_unit_enum. Several names
 * recur in different types with different numbers, so values must be carried between types by name
 * or by an explicit mapping, not by a cast.
 */
#pragma once
// Unit enumerations of transitions, animations and media clips. Names as in
// enums/text.hpp.

#include <array>
#include <cstdint>
#include <string_view>

#include "model/enums/unit_enum_decl.hpp"

namespace dravo {

// switch_ avoids the C++ keyword and is written as "switch". Shared names do not share numbers
// with AnimationEffect: wipe is 3 here and 5 there, zoom is 7 here and 13 there.
enum class TransitionKind : std::uint8_t {
  none, fade, push, wipe, cover, split, cut, zoom, vortex, ripple, honeycomb,
  glitter, shred, switch_, flip, gallery, cube, doors, box, reveal, fallOver,
  drape, curtains, wind, prestige, fracture, crush, peelOff, pageCurl, airplane,
  origami, morph
};
// The rows are laid out differently from those of the enumeration, so compare by count when
// inserting: switch_ is number 13 and "switch" is the fourteenth name.
inline constexpr std::array<std::string_view, 32> kTransitionKindNames = {
    "none",     "fade",    "push",     "wipe",     "cover",    "split",   "cut",
    "zoom",     "vortex",  "ripple",   "honeycomb", "glitter", "shred",   "switch",
    "flip",     "gallery", "cube",     "doors",    "box",      "reveal",  "fallOver",
    "drape",    "curtains", "wind",    "prestige", "fracture", "crush",   "peelOff",
    "pageCurl", "airplane", "origami", "morph"};

// double_ stands for "double", again because of a keyword. It comes before single, the reverse of
// the order in Underline.
enum class EffectOption : std::uint8_t {
  diamonds, hexagons, strips, particles, smoothly, throughBlack, double_, single,
  objects, words, characters
};
inline constexpr std::array<std::string_view, 11> kEffectOptionNames = {
    "diamonds", "hexagons", "strips",  "particles", "smoothly",  "throughBlack",
    "double",   "single",   "objects", "words",     "characters"};

// In the horizontal and vertical pairs Out precedes In (horizontalOut is 8, horizontalIn is 9),
// but the plain pair runs in, out (12 and 13). Code that steps from one of a pair to the other
// cannot use the same offset for all three.
enum class EffectDirection : std::uint8_t {
  left, up, right, down, leftUp, rightUp, leftDown, rightDown, horizontalOut,
  horizontalIn, verticalOut, verticalIn, in, out, horizontal, vertical, center,
  objectCenter, slideCenter
};
inline constexpr std::array<std::string_view, 19> kEffectDirectionNames = {
    "left",         "up",          "right",      "down",       "leftUp",
    "rightUp",      "leftDown",    "rightDown",  "horizontalOut", "horizontalIn",
    "verticalOut",  "verticalIn",  "in",         "out",        "horizontal",
    "vertical",     "center",      "objectCenter", "slideCenter"};

enum class AnimationClass : std::uint8_t { entrance, emphasis, exit, path, media };
inline constexpr std::array<std::string_view, 5> kAnimationClassNames = {
    "entrance", "emphasis", "exit", "path", "media"};

// float_ is written as "float". The path effects form a block from 34 to 39 and the media effects
// one from 40 to 42, so an entry inserted earlier shifts both.
enum class AnimationEffect : std::uint8_t {
  appear, fade, flyIn, float_, split, wipe, circle, box, diamond, plus, wheel,
  randomBars, growTurn, zoom, swivel, bounce, pulse, colorPulse, teeter, spin,
  growShrink, desaturate, darken, lighten, transparency, objectColor, lineColor,
  fillColor, brushColor, fontColor, underline, boldFlash, boldReveal, wave,
  pathLines, pathArcs, pathTurns, pathShapes, pathLoops, pathCustom, mediaPlay,
  mediaPause, mediaStop
};
// Has to stay at 43 names in the enumeration's order. A name left out in the middle would shift
// all later ones, so that pathLines would be written as "pathArcs", and the last value would get
// an empty name.
inline constexpr std::array<std::string_view, 43> kAnimationEffectNames = {
    "appear",      "fade",       "flyIn",      "float",      "split",      "wipe",
    "circle",      "box",        "diamond",    "plus",       "wheel",      "randomBars",
    "growTurn",    "zoom",       "swivel",     "bounce",     "pulse",      "colorPulse",
    "teeter",      "spin",       "growShrink", "desaturate", "darken",     "lighten",
    "transparency", "objectColor", "lineColor", "fillColor", "brushColor", "fontColor",
    "underline",   "boldFlash",  "boldReveal", "wave",       "pathLines",  "pathArcs",
    "pathTurns",   "pathShapes", "pathLoops",  "pathCustom", "mediaPlay",  "mediaPause",
    "mediaStop"};

// onClick is 0 here and in MediaStart, but the other values have no counterpart there. As scoped
// enumerations the two types do not convert to each other implicitly.
enum class AnimationTrigger : std::uint8_t { onClick, withPrevious, afterPrevious };
inline constexpr std::array<std::string_view, 3> kAnimationTriggerNames = {
    "onClick", "withPrevious", "afterPrevious"};

// With only two names, the error for an unknown one reads "expected `word` or `letter`" and not
// "expected one of".
enum class IterateUnit : std::uint8_t { word, letter };
inline constexpr std::array<std::string_view, 2> kIterateUnitNames = {"word", "letter"};

enum class MediaKind : std::uint8_t { video, audio };
inline constexpr std::array<std::string_view, 2> kMediaKindNames = {"video", "audio"};

enum class MediaStart : std::uint8_t { onClick, automatically, inClickSequence };
inline constexpr std::array<std::string_view, 3> kMediaStartNames = {"onClick", "automatically",
                                                                      "inClickSequence"};


// JSON forms: each value is written as its name.
template <class = void>
constexpr auto json_declaration(json::For<TransitionKind>) {
  // Being a template, the function can be defined in a header that many sources include, and its
  // body is instantiated only where the declaration is used. The unnamed parameter cannot be
  // deduced and so falls back to void.
  return declare_unit_enum<TransitionKind>("TransitionKind", kTransitionKindNames);
}
template <class = void>
constexpr auto json_declaration(json::For<EffectOption>) {
  return declare_unit_enum<EffectOption>("EffectOption", kEffectOptionNames);
}
template <class = void>
constexpr auto json_declaration(json::For<EffectDirection>) {
  return declare_unit_enum<EffectDirection>("EffectDirection", kEffectDirectionNames);
}
template <class = void>
constexpr auto json_declaration(json::For<AnimationClass>) {
  return declare_unit_enum<AnimationClass>("AnimationClass", kAnimationClassNames);
}
template <class = void>
constexpr auto json_declaration(json::For<AnimationEffect>) {
  // The table is what drops the underscore: float_ is looked up by its number, 3, and comes out as
  // "float".
  return declare_unit_enum<AnimationEffect>("AnimationEffect", kAnimationEffectNames);
}
template <class = void>
constexpr auto json_declaration(json::For<AnimationTrigger>) {
  return declare_unit_enum<AnimationTrigger>("AnimationTrigger", kAnimationTriggerNames);
}
template <class = void>
constexpr auto json_declaration(json::For<IterateUnit>) {
  return declare_unit_enum<IterateUnit>("IterateUnit", kIterateUnitNames);
}
template <class = void>
constexpr auto json_declaration(json::For<MediaKind>) {
  return declare_unit_enum<MediaKind>("MediaKind", kMediaKindNames);
}
template <class = void>
constexpr auto json_declaration(json::For<MediaStart>) {
  // Writes "onClick" for its first value just as AnimationTrigger does, so the JSON text alone
  // does not tell the two types apart; the field being read decides.
  return declare_unit_enum<MediaStart>("MediaStart", kMediaStartNames);
}

}  // namespace dravo
