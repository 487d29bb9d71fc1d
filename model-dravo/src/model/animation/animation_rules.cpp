/*
 * Decides whether an animation, a transition or a list of bookmarks is consistent, using switches
 * and enumerator ranges as its tables. Each check walks through the members that are set, asks the
 * matching predicate about them and returns at the first fault, so the order of its tests decides
 * which message a record with several faults gets. The display-name functions turn enumerators
 * into the words of those messages. Nothing here keeps state or changes its input, so the
 * functions can be called in any order.
 */
#include "model/animation/animation_rules.hpp"

#include <algorithm>
#include <charconv>
#include <initializer_list>

#include "model/motion/motion_path.hpp"

namespace dravo {
namespace {

using E = AnimationEffect;
using D = EffectDirection;
using T = TransitionKind;
using O = TransitionOption;

// Changes the first character only, by ASCII arithmetic and so without regard to the locale:
// "flyIn" becomes "FlyIn". An empty name, or one that does not start with a-z, comes back as it
// is.
std::string capitalised(std::string_view name) {
  std::string out(name);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

template <class V>
bool in(V v, std::initializer_list<V> list) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// A 64-bit value needs at most 20 characters with its sign, so the buffer is large enough and the
// conversion cannot fail. to_chars writes no terminator, which is why the string is built from the
// start and end pointers. The wide parameter lets signed amounts and unsigned delays share this
// function.
std::string decimal(std::int64_t v) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The options of a transition kind, the default first; empty for a kind
// without options.
constexpr O kGlitter[] = {O::diamonds, O::hexagons};
constexpr O kShred[] = {O::strips, O::particles};
constexpr O kReveal[] = {O::smoothly, O::throughBlack};
constexpr O kPageCurl[] = {O::double_, O::single};
constexpr O kMorph[] = {O::objects, O::words, O::characters};

// The span refers to the arrays above, which live as long as the program, so callers may keep it.
// effective_transition_option takes the front element as the default, so reordering an array
// changes the default of that kind.
std::span<const O> transition_options(T kind) {
  switch (kind) {
    case T::glitter: return kGlitter;
    case T::shred: return kShred;
    case T::reveal: return kReveal;
    case T::pageCurl: return kPageCurl;
    case T::morph: return kMorph;
    default: return {};
  }
}

}  // namespace

// The length is counted in bytes and tested first, so "#FFFFFF" fails with seven before any
// character is looked at.
bool is_hex_color6(std::string_view text) {
  if (text.size() != 6) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  });
}

// These functions use the enumerator's value as an index, so each name table must list its names
// in the order of the enumeration.
std::string effect_display_name(AnimationEffect e) { return capitalised(kAnimationEffectNames[static_cast<std::size_t>(e)]); }
std::string class_display_name(AnimationKind k) { return capitalised(kAnimationClassNames[static_cast<std::size_t>(k)]); }
std::string direction_display_name(EffectDirection d) { return capitalised(kEffectDirectionNames[static_cast<std::size_t>(d)]); }
std::string transition_display_name(TransitionKind k) { return capitalised(kTransitionKindNames[static_cast<std::size_t>(k)]); }
std::string option_display_name(TransitionOption o) { return capitalised(kEffectOptionNames[static_cast<std::size_t>(o)]); }

// Compares positions in the enumeration, with bounce, wave and pathCustom as the last members of
// their groups. A new effect must be declared inside its group, since its place alone decides its
// class: spin lies after bounce and before wave, so it is emphasis only. Whatever follows
// pathCustom counts as media.
bool effect_allowed_for_class(AnimationEffect effect, AnimationKind kind) {
  const auto i = static_cast<int>(effect);
  if (i <= static_cast<int>(E::bounce)) return kind == AnimationKind::entrance || kind == AnimationKind::exit;
  if (i <= static_cast<int>(E::wave)) return kind == AnimationKind::emphasis;
  if (i <= static_cast<int>(E::pathCustom)) return kind == AnimationKind::path;
  return kind == AnimationKind::media;
}

// An effect without a case accepts no direction at all. The sets differ in detail: flyIn takes the
// four sides and the four diagonals, wipe the sides only, and pathTurns two of each, so leftUp
// passes for flyIn and fails for wipe.
bool effect_takes_direction(AnimationEffect effect, EffectDirection d) {
  switch (effect) {
    case E::flyIn:
      return in(d, {D::down, D::left, D::right, D::up, D::leftDown, D::rightDown, D::leftUp, D::rightUp});
    case E::float_:
      return in(d, {D::up, D::down});
    case E::split:
      return in(d, {D::horizontalIn, D::horizontalOut, D::verticalIn, D::verticalOut});
    case E::wipe:
    case E::pathLines:
    case E::pathArcs:
      return in(d, {D::down, D::left, D::right, D::up});
    case E::circle:
    case E::box:
    case E::diamond:
    case E::plus:
      return in(d, {D::in, D::out});
    case E::randomBars:
    case E::swivel:
      return in(d, {D::horizontal, D::vertical});
    case E::zoom:
      return in(d, {D::objectCenter, D::slideCenter});
    case E::pathTurns:
      return in(d, {D::down, D::rightDown, D::up, D::rightUp});
    default:
      return false;
  }
}

bool effect_takes_amount(AnimationEffect e) { return in(e, {E::wheel, E::spin, E::growShrink, E::transparency}); }

// check_animation asks this function and not effect_takes_amount, so an effect added there needs a
// case here too, or the default refuses its every amount. The wheel values are a list with gaps: 4
// and 8 pass, 5 does not. For spin the sign is free and only zero is refused.
bool effect_amount_allowed(AnimationEffect e, std::int32_t v) {
  switch (e) {
    case E::wheel:
      return in(v, {1, 2, 3, 4, 8});
    case E::spin:
      return v != 0;
    case E::growShrink:
      return v >= 1 && v <= 1000;
    case E::transparency:
      return v >= 0 && v <= 100;
    default:
      return false;
  }
}

bool effect_takes_color(AnimationEffect e) {
  return in(e, {E::colorPulse, E::objectColor, E::lineColor, E::fillColor, E::brushColor, E::fontColor});
}

// Relies on the same enumeration order as effect_allowed_for_class; both ends of the range are
// included.
bool is_path_effect(AnimationEffect e) {
  return static_cast<int>(e) >= static_cast<int>(E::pathLines) && static_cast<int>(e) <= static_cast<int>(E::pathCustom);
}

// Kinds left to the default take no direction. leftUp passes for cover but not for push, which
// knows the sides only, while ripple takes the diagonals and the center but no side.
bool transition_takes_direction(TransitionKind kind, EffectDirection d) {
  switch (kind) {
    case T::push:
    case T::wipe:
    case T::vortex:
    case T::glitter:
    case T::cube:
    case T::box:
      return in(d, {D::left, D::up, D::right, D::down});
    case T::cover:
      return in(d, {D::left, D::up, D::right, D::down, D::leftUp, D::rightUp, D::leftDown, D::rightDown});
    case T::split:
      return in(d, {D::horizontalOut, D::horizontalIn, D::verticalOut, D::verticalIn});
    case T::zoom:
    case T::shred:
      return in(d, {D::in, D::out});
    case T::ripple:
      return in(d, {D::center, D::leftUp, D::rightUp, D::leftDown, D::rightDown});
    case T::switch_:
    case T::flip:
    case T::gallery:
    case T::reveal:
    case T::fallOver:
    case T::drape:
    case T::wind:
    case T::peelOff:
    case T::pageCurl:
    case T::airplane:
    case T::origami:
      return in(d, {D::left, D::right});
    case T::doors:
      return in(d, {D::vertical, D::horizontal});
    default:
      return false;
  }
}

// For a kind without options the span is empty, the search ends at once and the answer is false
// for any option.
bool transition_takes_option(TransitionKind kind, TransitionOption option) {
  auto list = transition_options(kind);
  return std::find(list.begin(), list.end(), option) != list.end();
}

// Members that are not set are skipped. The class test comes first, so an effect of the wrong
// class hides all faults in the other members.
std::optional<std::string> check_animation(const Animation& a) {
  const std::string effect = effect_display_name(a.effect);
  if (!effect_allowed_for_class(a.effect, a.kind))
    return "effect " + effect + " is not available for " + class_display_name(a.kind) + " animations";
  if (a.direction && !effect_takes_direction(a.effect, *a.direction))
    return "direction " + direction_display_name(*a.direction) + " does not apply to effect " + effect;
  if (a.amount && !effect_amount_allowed(a.effect, *a.amount))
    return "amount " + decimal(*a.amount) + " does not apply to effect " + effect;
  if (a.color) {
    // Asked before the text is looked at, so a malformed colour on fade is reported as "takes no
    // colour".
    if (!effect_takes_color(a.effect)) return "effect " + effect + " takes no colour";
    if (!is_hex_color6(*a.color)) return "colour " + *a.color + " is not RRGGBB";
  }
  if (a.path) {
    if (!is_path_effect(a.effect)) return "effect " + effect + " takes no motion path";
    // Parsed only to learn whether it is well formed; the result is dropped and the parser's own
    // message is passed on unchanged.
    auto parsed = parse_motion_path(*a.path);
    if (!parsed) return parsed.error();
  }
  if (a.repeat) {
    // get_if gives null for the two "until" alternatives, so only a stored count is compared with
    // zero.
    if (const auto* times = std::get_if<std::uint32_t>(&*a.repeat); times && *times == 0)
      return "repeat count must be positive";
  }
  if (a.build) {
    // Level 5 is the last one accepted. This test precedes the media test, so a media command with
    // level 6 is told about the level.
    if (a.build->level > 5) return "text build level " + decimal(a.build->level) + " is above 5";
    if (a.kind == AnimationKind::media) return "media commands have no text build";
  }
  // The delay is stored in thousandths of a percent: 100000 is 100 % and passes, 100001 fails. The
  // message prints the stored number, not the percentage.
  if (a.iterate && a.iterate->delay_pct > 100000)
    return "letter/word delay " + decimal(a.iterate->delay_pct) + " is above 100 %";
  if (a.start_on) {
    // A click trigger has no name, so get_if gives null and the test is skipped. Only one
    // animation is in view here, so whether the named bookmark exists is not decided.
    if (const auto* bm = std::get_if<StartOnBookmark>(&*a.start_on); bm && bm->name.empty())
      return "a bookmark trigger needs a bookmark name";
  }
  return std::nullopt;
}

std::optional<std::string> check_transition(const Transition& t) {
  if (t.direction && !transition_takes_direction(t.kind, *t.direction))
    return "direction " + direction_display_name(*t.direction) + " does not apply to transition " +
           transition_display_name(t.kind);
  if (t.option && !transition_takes_option(t.kind, *t.option))
    return "option " + option_display_name(*t.option) + " does not apply to transition " +
           transition_display_name(t.kind);
  return std::nullopt;
}

// A stored option is returned without asking whether the kind takes it; check_transition answers
// that. With none stored, glitter gives diamonds and fade gives nullopt.
std::optional<TransitionOption> effective_transition_option(const Transition& t) {
  if (t.option) return t.option;
  auto list = transition_options(t.kind);
  if (list.empty()) return std::nullopt;
  return list.front();
}

std::optional<std::string> check_bookmarks(std::span<const Bookmark> bookmarks) {
  for (std::size_t i = 0; i < bookmarks.size(); ++i) {
    const std::string& name = bookmarks[i].name;
    if (name.empty()) return "bookmark without a name";
    // Compares with the earlier names only, byte for byte. The outer loop stops at the first
    // faulty position: "a", "", "a" reports the missing name at index 1 and never reaches the
    // repeated "a" at index 2.
    for (std::size_t j = 0; j < i; ++j) {
      if (bookmarks[j].name == name) return "bookmark " + name + " is used twice";
    }
  }
  return std::nullopt;
}

}  // namespace dravo
