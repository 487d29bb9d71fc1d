/*
 * Pairs plain value types with json_declaration overloads, picked by their For<T> argument, that
 * tie members to JSON keys and variant alternatives to names. Types nest by value: Sample holds
 * Size, Fill, Color and others, and each of these brings its own declaration. An alternative
 * without a declaration, such as ColorTheme, is described inside the choice that holds it. In a
 * tagged or kind/value choice the names follow the order of the variant's alternatives, so the two
 * lists must change together.
 */
#pragma once
// Sample declarations of every form the engine offers. They serve the
// engine's tests, its fuzz targets and `dravo-tool json-read`, and show how a
// model type declares itself; they are not part of the model.

#include <array>
#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "json/declare.hpp"

namespace dravo::json::sample {

using json::field;

// ---- unit enumerations
enum class Anchor { Top, Middle, Bottom };
// The names match the enumerators by position, "top" for Top, so a new enumerator needs its name
// at the same place. Being a template, the function is instantiated only where it is used.
template <class = void>
constexpr auto json_declaration(For<Anchor>) { return unit_enum<Anchor>("Anchor", "top", "middle", "bottom"); }

enum class Side { Left, Right };
template <class = void>
constexpr auto json_declaration(For<Side>) { return unit_enum<Side>("Side", "left", "right"); }

// ---- a value with a string form of its own
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
// Takes six or eight hex digits in either case, with or without one leading '#'; otherwise the
// error is a message that quotes the text.
std::expected<Rgb, std::string> parse_rgb(std::string_view text);
std::string format_rgb(const Rgb& c);
template <class = void>
constexpr auto json_declaration(For<Rgb>) { return string_form<Rgb>("Rgb", &parse_rgb, &format_rgb); }

// ---- a record
struct Size {
  std::int64_t cx = 0;
  std::int64_t cy = 0;
  std::optional<std::string> name;
  Anchor anchor = Anchor::Top;
  // The default 100 stands here and twice in the declaration below. Keep all three equal: a zoom
  // of 100 is left out when written, and the reader has to put the same 100 back.
  std::int32_t zoom = 100;
  friend bool operator==(const Size&, const Size&) = default;
};
template <class = void>
constexpr auto json_declaration(For<Size>) {
  // Compiled apart: its codec is built in sample_types.cpp only.
  return compiled_apart(record<Size>("Size",
                                     field("cx", &Size::cx),
                                     field("cy", &Size::cy),
                                     field("name", &Size::name).optional().omit_if_default(),
                                     field("anchor", &Size::anchor).defaulted().omit_if_default(),
                                     field("zoom", &Size::zoom).defaulted(100).omit_if(100)));
}

// ---- a kind/value choice
struct ColorAuto {
  friend bool operator==(const ColorAuto&, const ColorAuto&) = default;
};
struct ColorTheme {
  Anchor slot = Anchor::Top;
  double tint = 0;
  friend bool operator==(const ColorTheme&, const ColorTheme&) = default;
};
// Deriving from the variant, rather than naming it with an alias, gives the choice a type of its
// own to hang a declaration on. Either and NullUnitEither below hold the same alternatives yet are
// declared differently, which two aliases could not be. The inherited constructors let a Color be
// made straight from an alternative, and Color{} is a ColorAuto, the first one.
struct Color : std::variant<ColorAuto, Rgb, ColorTheme> {
  using variant::variant;
};
template <class = void>
constexpr auto json_declaration(For<Color>) {
  // The three names stand for ColorAuto, Rgb and ColorTheme in that order. Rgb needs no fields
  // here because it has its own string form, while the fields of ColorTheme are listed on the
  // spot.
  return compiled_apart(kind_value<Color>("Color", unit("auto"), value("rgb"),
                                          body("theme", field("slot", &ColorTheme::slot),
                                               field("tint", &ColorTheme::tint))));
}

struct FillNone {
  friend bool operator==(const FillNone&, const FillNone&) = default;
};
struct Fill : std::variant<FillNone, Color> {
  using variant::variant;
};
template <class = void>
constexpr auto json_declaration(For<Fill>) { return kind_value<Fill>("Fill", unit("none"), value("solid")); }

// A one-value variant that holds a member of its alternative.
struct Tint {
  std::int32_t v = 0;
  friend bool operator==(const Tint&, const Tint&) = default;
};
struct Shade {
  std::int32_t v = 0;
  friend bool operator==(const Shade&, const Shade&) = default;
};
struct ColorMod : std::variant<Tint, Shade> {
  using variant::variant;
};
template <class = void>
constexpr auto json_declaration(For<ColorMod>) {
  // The member pointer makes the bare integer the value: Tint{40} is carried as 40, not as an
  // object with a key v.
  return kind_value<ColorMod>("ColorMod", value("tint", &Tint::v), value("shade", &Shade::v));
}

// ---- a choice tagged by a key among its own keys
struct PathClose {
  friend bool operator==(const PathClose&, const PathClose&) = default;
};
struct PathPoint {
  double x = 0;
  double y = 0;
  friend bool operator==(const PathPoint&, const PathPoint&) = default;
};
// Same members as PathPoint, but with a record declaration of its own. That is why body("lineTo")
// below lists no fields while body("moveTo") has to.
struct PathLine {
  double x = 0;
  double y = 0;
  friend bool operator==(const PathLine&, const PathLine&) = default;
};
template <class = void>
constexpr auto json_declaration(For<PathLine>) {
  return record<PathLine>("PathLine", field("x", &PathLine::x), field("y", &PathLine::y));
}
struct PathCmd : std::variant<PathClose, PathPoint, PathLine> {
  using variant::variant;
};
template <class = void>
constexpr auto json_declaration(For<PathCmd>) {
  // The tag shares the object with the fields, so a move to (1, 2) has the keys kind, x and y side
  // by side. A field named "kind" would clash with it.
  return tagged<PathCmd>("PathCmd", "kind", unit("close"),
                         body("moveTo", field("x", &PathPoint::x), field("y", &PathPoint::y)),
                         body("lineTo"));
}

// ---- choices holding their variant in a member, alternatives nested in them
// (the nested classes' member initialisers make GCC take them for not
// default-constructible)
struct Segment {
  struct Line {
    double x = 0, y = 0;
    friend bool operator==(const Line&, const Line&) = default;
  };
  struct Gap {
    friend bool operator==(const Gap&, const Gap&) = default;
  };
  using Variant = std::variant<Line, Gap>;
  Variant v;
  // A default Segment is a Gap, the second alternative, where a plain variant would start with its
  // first, Line.
  Segment() : v(Gap{}) {}
  // The constraint limits this to arguments a Variant can be built from. Without it, copying a
  // non-const Segment would choose this template over the copy constructor, because A&& binds to
  // it more closely than const Segment& does.
  template <class A>
    requires std::is_constructible_v<Variant, A&&>
  Segment(A&& a) : v(std::forward<A>(a)) {}  // NOLINT: implicit by design
  friend bool operator==(const Segment&, const Segment&) = default;
};
template <class = void>
constexpr auto json_declaration(For<Segment>) {
  // The variant is a member here and not a base, so held_in has to say where it lies.
  return tagged<Segment>("Segment", "kind", body("line", field("x", &Segment::Line::x), field("y", &Segment::Line::y)),
                         unit("gap"))
      .held_in(&Segment::v);
}

struct Mark {
  struct Dot {
    friend bool operator==(const Dot&, const Dot&) = default;
  };
  struct Ring {
    std::int32_t size = 1;
    friend bool operator==(const Ring&, const Ring&) = default;
  };
  // With no constructor declared, Mark is an aggregate, built as Mark{Mark::Ring{3}}; Mark{} holds
  // a Dot.
  std::variant<Dot, Ring> v;
  friend bool operator==(const Mark&, const Mark&) = default;
};
template <class = void>
constexpr auto json_declaration(For<Mark>) {
  // The value of "ring" is the size itself, so Ring{3} is carried as 3.
  return kind_value<Mark>("Mark", unit("dot"), value("ring", &Mark::Ring::size)).held_in(&Mark::v);
}

// ---- an untagged choice
struct Either : std::variant<Fill, Color> {
  using variant::variant;
};
// With no tag, only the content can tell the alternatives apart. Fill uses the kinds none and
// solid, Color uses auto, rgb and theme; a name added to both would blur the choice.
template <class = void>
constexpr auto json_declaration(For<Either>) { return untagged<Either>("Either"); }

// The same choice, its attempts refusing {} as the value of a one-key unit name.
struct NullUnitEither : std::variant<Fill, Color> {
  using variant::variant;
};
template <class = void>
constexpr auto json_declaration(For<NullUnitEither>) {
  return untagged<NullUnitEither>("NullUnitEither").null_unit_names();
}

// ---- a request-like choice: the tag is read from the text, the body from a tree
struct Load {
  Size size;
  std::vector<Color> colors;
  friend bool operator==(const Load&, const Load&) = default;
};
template <class = void>
constexpr auto json_declaration(For<Load>) {
  // A missing "colors" reads as an empty list, while "size" has no such default.
  return record<Load>("Load", field("size", &Load::size), field("colors", &Load::colors).defaulted());
}
struct Undo {
  friend bool operator==(const Undo&, const Undo&) = default;
};
struct Request : std::variant<Load, Undo> {
  using variant::variant;
};
template <class = void>
constexpr auto json_declaration(For<Request>) {
  // Load has its own record, so its body lists no fields; Undo has no content, so its name is
  // enough. The tag key is "type" here, not "kind" as in the choices above.
  return compiled_apart(tagged<Request>("Request", "type", body("load"), unit("undo")).request_form());
}

// ---- a record of every built-in form
struct Sample {
  // The member initialisers matter to the JSON as well: they are the values that defaulted() and
  // omit_if_default() refer to in the declaration below.
  std::string title;
  bool flag = false;
  std::uint8_t small = 0;
  std::uint32_t id = 0;
  std::int64_t offset = 0;
  double ratio = 0;
  std::vector<Size> sizes;
  std::optional<Fill> fill;
  std::vector<Color> colors;
  std::vector<ColorMod> mods;
  std::map<std::string, double> metrics;
  std::pair<std::uint32_t, std::string> pair;
  // The braces zero the four numbers; without them a default-initialised Sample would hold
  // indeterminate values, and comparing it would read them.
  std::array<double, 4> box{};
  std::vector<PathCmd> path;
  std::vector<std::vector<std::int32_t>> cells;
  Side side = Side::Left;
  std::optional<Either> either;
  friend bool operator==(const Sample&, const Sample&) = default;
};
template <class = void>
constexpr auto json_declaration(For<Sample>) {
  // Only title and id have neither a default nor optional(). Each omit_if_default() goes with one
  // of these two, so that a key left out on writing can be missing on reading. Of the two optional
  // fields, either is left out when empty and fill is not marked so, which covers both ways.
  return record<Sample>("Sample",
                        field("title", &Sample::title),
                        field("flag", &Sample::flag).defaulted().omit_if_default(),
                        field("small", &Sample::small).defaulted(),
                        field("id", &Sample::id),
                        field("offset", &Sample::offset).defaulted(),
                        field("ratio", &Sample::ratio).defaulted(),
                        field("sizes", &Sample::sizes).defaulted(),
                        field("fill", &Sample::fill).optional(),
                        field("colors", &Sample::colors).defaulted().omit_if_default(),
                        field("mods", &Sample::mods).defaulted().omit_if_default(),
                        field("metrics", &Sample::metrics).defaulted().omit_if_default(),
                        field("pair", &Sample::pair).defaulted(),
                        field("box", &Sample::box).defaulted(),
                        field("path", &Sample::path).defaulted().omit_if_default(),
                        field("cells", &Sample::cells).defaulted().omit_if_default(),
                        field("side", &Sample::side).defaulted().omit_if_default(),
                        field("either", &Sample::either).optional().omit_if_default());
}

}  // namespace dravo::json::sample

// Compiled once, in sample_types.cpp.
DRAVO_JSON_EXTERN(dravo::json::sample::Size);
// The types named in these lines are the ones wrapped in compiled_apart above and listed in
// sample_types.cpp; a change to one of the three places needs the same change in the others.
DRAVO_JSON_EXTERN(dravo::json::sample::Color);
DRAVO_JSON_EXTERN(dravo::json::sample::Request);
