#pragma once
// Declaring how a model type crosses the JSON boundary.
//
// A type gets its JSON form from one constexpr function, json_declaration,
// written in the type's own namespace (found by argument-dependent lookup)
// and returning a table built from the vocabulary below. Writing, text
// reading, tree reading and every message ({TypeName}, variant names, key
// lists) come from that table; nothing else is written by hand.
//
// A record: members in declaration order with key, reading rule and writing
// rule.
//
//   struct SlideSize { std::int64_t cx = 0; std::int64_t cy = 0;
//                      std::optional<std::string> name; Orientation orient{};
//                      std::int32_t zoom = 100; };
//   constexpr auto json_declaration(json::For<SlideSize>) {
//     using json::field;
//     return json::record<SlideSize>("SlideSize",
//         field("cx", &SlideSize::cx),                          // required, always written
//         field("cy", &SlideSize::cy),
//         field("name", &SlideSize::name).optional().omit_if_default(),  // absent/null: none; left out when none
//         field("orient", &SlideSize::orient).defaulted().omit_if_default(),  // absent: first name; left out when first
//         field("zoom", &SlideSize::zoom).defaulted(100).omit_if(100));
//   }
//
//   Reading rules: (none) required | .optional() | .defaulted() (value-
//   initialised) | .defaulted(v) | .defaulted_with([] { return M{...}; }).
//   Writing rules: (none) always | .omit_if_default() (equal to the reading
//   default, or to M{} for required members) | .omit_if(v) |
//   .omit_when([](const M& m) { return ...; }).
//
// A unit enumeration: its type name and its JSON names in ordinal order
// (the enum's values are 0, 1, 2, ...).
//
//   enum class TextAnchor { Top, Middle, Bottom };
//   constexpr auto json_declaration(json::For<TextAnchor>) {
//     return json::unit_enum<TextAnchor>("TextAnchor", "top", "middle", "bottom");
//   }
//
// A choice is a std::variant, or a struct deriving from one (which gives it a
// type of its own), or a struct holding one in a member (add
// .held_in(&PathCmd::v) to a kind/value or tagged declaration); the i-th
// entry of the table describes the i-th alternative:
//   json::unit("auto")                 no data (alternative: an empty struct)
//   json::value("rgb")                 one value in the alternative's own form
//   json::value("tint", &Tint::v)      one value: that member of the alternative
//   json::body("theme", field(...)...) a body of named members
//   json::body("load")                 a body: the alternative's declared record
//
// A kind/value choice ({"kind": name, "value": data}):
//
//   struct ColorAuto { friend bool operator==(ColorAuto, ColorAuto) = default; };
//   struct ColorTheme { ThemeColorSlot slot{}; double tint = 0; ... };
//   struct Color : std::variant<ColorAuto, Rgb, ColorTheme> { using variant::variant; };
//   constexpr auto json_declaration(json::For<Color>) {
//     using json::field;
//     return json::kind_value<Color>("Color", json::unit("auto"), json::value("rgb"),
//         json::body("theme", field("slot", &ColorTheme::slot), field("tint", &ColorTheme::tint)));
//   }
//
// A choice tagged by a key among its own keys (add .request_form() for the
// top level of a request: body failures then carry no position):
//
//   return json::tagged<ChartKind>("ChartKind", "type", json::unit("bar"),
//       json::body("line", field("smooth", &LineChart::smooth).defaulted()));
//
// An untagged choice (each alternative's own form is tried in order on one
// buffered tree; all failing gives "data did not match any variant of
// untagged enum {TypeName}"):
//
//   return json::untagged<Either>("Either");
//
// Add .null_unit_names() to make the attempts refuse {} where a unit name is
// given as a one-key object ({"gradient":{}}; {"gradient":null} is taken), at
// any depth; reading the alternatives on their own still takes both.
//
// A value written as a string of its own form (colours, layout kinds):
//
//   return json::string_form<Rgb>("Rgb", parse_fn, format_fn);
//   // parse_fn: std::expected<Rgb, std::string>(std::string_view)
//   // format_fn: std::string(const Rgb&)
//
// Lists (std::vector), pairs (std::pair), fixed arrays (std::array),
// name-to-value maps (std::map<std::string, V>), optionals (std::optional),
// JsonValue, bool, std::string, double and the integer widths need no
// declaration. A type with a form outside this vocabulary specialises
// json::Codec<T> (codec.hpp) instead.
//
// Registering a type for `dravo-tool json-read TYPE`: each layer has a
// function `void register_<layer>_json_types(json::Registry& r)` calling
// `r.add<SlideSize>("SlideSize");` (registry.hpp); dravo-tool calls each
// layer's function.

#include <array>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "json/codec.hpp"

namespace dravo::json {

// The tag through which json_declaration is found.
template <class T>
struct For {
  using type = T;
};
void json_declaration() = delete;

// ======================================================================
// Member rules
// ======================================================================

namespace rule {
struct Required {};
struct Optional {};
struct DefaultInit {};
template <class V>
struct DefaultValue {
  V value;
};
template <class F>
struct DefaultFn {
  F make;
};
struct Always {};
struct OmitDefault {};
template <class V>
struct OmitValue {
  V value;
};
template <class F>
struct OmitFn {
  F pred;
};
}  // namespace rule

template <class T, class M, class R = rule::Required, class W = rule::Always>
struct Field {
  using Owner = T;
  using Member = M;
  using ReadRule = R;
  using WriteRule = W;
  std::string_view key;
  M T::*member;
  R read_rule{};
  W write_rule{};

  constexpr auto optional() const { return Field<T, M, rule::Optional, W>{key, member, {}, write_rule}; }
  constexpr auto defaulted() const { return Field<T, M, rule::DefaultInit, W>{key, member, {}, write_rule}; }
  template <class V>
  constexpr auto defaulted(V v) const {
    return Field<T, M, rule::DefaultValue<V>, W>{key, member, {v}, write_rule};
  }
  template <class F>
  constexpr auto defaulted_with(F f) const {
    return Field<T, M, rule::DefaultFn<F>, W>{key, member, {f}, write_rule};
  }
  constexpr auto omit_if_default() const { return Field<T, M, R, rule::OmitDefault>{key, member, read_rule, {}}; }
  template <class V>
  constexpr auto omit_if(V v) const {
    return Field<T, M, R, rule::OmitValue<V>>{key, member, read_rule, {v}};
  }
  template <class F>
  constexpr auto omit_when(F pred) const {
    return Field<T, M, R, rule::OmitFn<F>>{key, member, read_rule, {pred}};
  }

  bool is_required() const { return std::is_same_v<R, rule::Required>; }
  // The value an absent key reads as.
  M absent_value() const {
    if constexpr (requires { read_rule.make; })
      return read_rule.make();
    else if constexpr (requires { read_rule.value; })
      return M(read_rule.value);
    else
      return M{};
  }
  bool omitted(const M& m) const {
    if constexpr (std::is_same_v<W, rule::Always>)
      return false;
    else if constexpr (std::is_same_v<W, rule::OmitDefault>)
      return m == absent_value();
    else if constexpr (requires { write_rule.pred; })
      return write_rule.pred(m);
    else
      return m == M(write_rule.value);
  }
};

template <class T, class M>
constexpr Field<T, M> field(std::string_view key, M T::*member) {
  return {key, member};
}

// ======================================================================
// Declarations
// ======================================================================

template <class T, class... Fs>
struct Record {
  std::string_view name;
  std::tuple<Fs...> fields;
};
template <class T, class... Fs>
constexpr Record<T, Fs...> record(std::string_view name, Fs... fs) {
  return {name, {fs...}};
}

template <class E, std::size_t N>
struct UnitEnum {
  std::string_view name;
  std::array<std::string_view, N> names;
};
template <class E, class... S>
constexpr UnitEnum<E, sizeof...(S)> unit_enum(std::string_view name, S... names) {
  return {name, {std::string_view(names)...}};
}

struct UnitAlt {
  std::string_view name;
};
struct ValueAlt {
  std::string_view name;
};
template <class A, class M>
struct MemberAlt {
  std::string_view name;
  M A::*member;
};
template <class... Fs>
struct BodyAlt {
  std::string_view name;
  std::tuple<Fs...> fields;
};
constexpr UnitAlt unit(std::string_view name) { return {name}; }
constexpr ValueAlt value(std::string_view name) { return {name}; }
template <class A, class M>
constexpr MemberAlt<A, M> value(std::string_view name, M A::*member) {
  return {name, member};
}
template <class... Fs>
constexpr BodyAlt<Fs...> body(std::string_view name, Fs... fs) {
  return {name, {fs...}};
}

// Where a choice keeps its variant: in itself (a std::variant or a struct
// deriving from one), or in the member named by .held_in(&T::member).
struct VariantIsSelf {};

template <class T, class H, class... Vs>
struct KindValue {
  std::string_view name;
  std::tuple<Vs...> alts;
  H holder{};
  template <class V>
  constexpr KindValue<T, V T::*, Vs...> held_in(V T::*member) const {
    return {name, alts, member};
  }
};
template <class T, class... Vs>
constexpr KindValue<T, VariantIsSelf, Vs...> kind_value(std::string_view name, Vs... vs) {
  return {name, {vs...}, {}};
}

template <class T, class H, class... Vs>
struct Tagged {
  std::string_view name;
  std::string_view tag;
  std::tuple<Vs...> alts;
  bool request = false;
  H holder{};
  constexpr Tagged request_form() const { return {name, tag, alts, true, holder}; }
  template <class V>
  constexpr Tagged<T, V T::*, Vs...> held_in(V T::*member) const {
    return {name, tag, alts, request, member};
  }
};
template <class T, class... Vs>
constexpr Tagged<T, VariantIsSelf, Vs...> tagged(std::string_view name, std::string_view tag, Vs... vs) {
  return {name, tag, {vs...}, false, {}};
}

template <class T>
struct Untagged {
  std::string_view name;
  bool null_units = false;
  constexpr Untagged null_unit_names() const { return {name, true}; }
};
template <class T>
constexpr Untagged<T> untagged(std::string_view name) {
  return {name, false};
}

template <class T, class Parse, class Format>
struct StringForm {
  std::string_view name;
  Parse parse;
  Format format;
};
template <class T, class Parse, class Format>
constexpr StringForm<T, Parse, Format> string_form(std::string_view name, Parse parse, Format format) {
  return {name, parse, format};
}

// ======================================================================
// Finding declarations
// ======================================================================

// A declaration wrapped in compiled_apart(...): the type's codec is compiled
// in one unit only (see compile.hpp); every other unit calls it.
template <class D>
struct CompiledApart {
  D decl;
};
template <class D>
constexpr CompiledApart<D> compiled_apart(D decl) {
  return {decl};
}

namespace detail {
template <class D>
inline constexpr bool is_apart_declaration = false;
template <class D>
inline constexpr bool is_apart_declaration<CompiledApart<D>> = true;
template <class D>
constexpr const D& unwrap_declaration(const D& d) {
  return d;
}
template <class D>
constexpr const D& unwrap_declaration(const CompiledApart<D>& d) {
  return d.decl;
}
}  // namespace detail

template <class D>
concept ApartDeclaration = detail::is_apart_declaration<std::remove_cvref_t<D>>;

// Declarations are function templates (`template <class = void>` before a
// plain type's), so that a unit that only includes a type's header does not
// build its declaration: working out what a declaration returns means
// building every field of it, and the model's headers hold hundreds.
template <class T>
concept Declared = requires { json_declaration(For<T>{}); };

// Whether T's codec is compiled apart: set by DRAVO_JSON_EXTERN in the
// type's header, so that choosing the codec does not build the declaration.
// The one unit that compiles the codec, and any unit that would build it
// in place, check the flag against the declaration.
template <class T>
inline constexpr bool compiled_apart_v = false;

template <class T>
concept Apart = compiled_apart_v<T>;

namespace detail {
// Declared and built in place; not asked of a type compiled apart.
template <class T, bool = Apart<T>>
inline constexpr bool declared_in_place = false;
template <class T>
inline constexpr bool declared_in_place<T, false> = Declared<T>;
}  // namespace detail

template <class T>
inline constexpr auto declaration_of = detail::unwrap_declaration(json_declaration(For<T>{}));

template <class T, class D>
struct DeclCodec;

template <class T>
using DeclCodecOf = DeclCodec<T, std::remove_cvref_t<decltype(declaration_of<T>)>>;

template <class T>
struct Codec<T, std::enable_if_t<detail::declared_in_place<T>>> : DeclCodecOf<T> {
  static_assert(!ApartDeclaration<decltype(json_declaration(For<T>{}))>,
                "declared with compiled_apart: its header says DRAVO_JSON_EXTERN after the declaration, "
                "before any use of the codec");
};

// Only declared here: defined, once, where the type's unit instantiates it
// with DRAVO_JSON_COMPILE (compile.hpp). The type's header says, at file
// scope after the declaration,
//
//   DRAVO_JSON_EXTERN(dravo::Shape);
//
// so that no other unit instantiates the codec again, the units that compile
// other types' codecs included.
template <class T>
struct Codec<T, std::enable_if_t<Apart<T>>> {
  static void write(std::string& out, const T& v);
  static bool read(TextReader& r, T& out);
  static bool read(TreeReader& t, const JsonValue& j, T& out);
};

}  // namespace dravo::json

#define DRAVO_JSON_EXTERN(...)                                                 \
  template <>                                                                  \
  inline constexpr bool dravo::json::compiled_apart_v<__VA_ARGS__> = true;     \
  extern template struct ::dravo::json::Codec<__VA_ARGS__>

#include "json/detail/record_codec.hpp"
#include "json/detail/choice_codecs.hpp"
