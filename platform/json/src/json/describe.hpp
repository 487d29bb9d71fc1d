#pragma once
// Describing a declared type's JSON form as TypeScript, from the same
// declaration that drives its reader and writer (declare.hpp).
//
//   json::TsTypes ts;
//   std::string ref = json::ts_type<Shape>(ts);  // "Shape"
//   ts.alias("Shape", ref);                      // for a registered name
//   std::string text = ts.text();                // every named type, sorted
//
// A declared type becomes a named definition under its declared name: a
// record an object type (a key that may be absent when read, or that the
// writer may leave out, is optional; an .optional() member also takes
// null), a unit enumeration a union of its names, a kind/value choice a
// union of {kind, value} objects, a choice tagged among its keys a union of
// objects with the tag, an untagged choice the union of its alternatives, a
// string form a string. Built-in forms (bool, numbers, strings, lists,
// pairs, maps, optionals, boxed values) are written in place. A type with a
// hand-written Codec describes itself by specialising TsDescribe<T> with
// `static std::string type(TsTypes&)`; any other type is "unknown".
//
// Recursive types are fine: a name being defined is answered by its name.
//
// Two types may declare one name (their messages say "struct Fill" alike);
// TypeScript needs one name per type, so the second gives its own beside
// its declaration:
//
//   constexpr std::string_view ts_name(json::For<ChartFill>) { return "ChartFill"; }
//
// Otherwise the clash is recorded (TsTypes::clashes) and the text describes
// only the first.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/indirect.hpp"
#include "json/declare.hpp"
#include "json/describe_fwd.hpp"
#include "json/value.hpp"

namespace dravo::json {

template <class T>
inline constexpr char ts_type_key = 0;

class TsTypes {
 public:
  // True the first time `name` is seen: the caller then defines it. `key`
  // tells the types apart: a second type under a defined name is recorded
  // as a clash (the text would describe only one of them).
  bool begin(std::string_view name, const void* key = nullptr) {
    auto [it, fresh] = names_.emplace(std::string(name), key);
    if (!fresh && key && it->second && it->second != key) clashes_.emplace(name);
    return fresh;
  }
  // The names that two different types declare.
  const std::set<std::string, std::less<>>& clashes() const { return clashes_; }
  void define(std::string_view name, std::string type) { defs_[std::string(name)] = std::move(type); }
  // A further name for a type expression (a registered name that differs
  // from the declared one); nothing when the two are equal.
  void alias(std::string_view name, const std::string& type) {
    if (name != type && begin(name)) define(name, type);
  }
  bool defined(std::string_view name) const { return defs_.find(name) != defs_.end(); }
  const std::map<std::string, std::string, std::less<>>& definitions() const { return defs_; }
  // "export type NAME = TYPE;" for every definition, sorted by name.
  std::string text() const {
    std::string out;
    for (const auto& [name, type] : defs_) out += "export type " + name + " = " + type + ";\n";
    return out;
  }

 private:
  std::map<std::string, const void*, std::less<>> names_;
  std::map<std::string, std::string, std::less<>> defs_;
  std::set<std::string, std::less<>> clashes_;
};

template <class T>
std::string ts_type(TsTypes& ts);

namespace ts_detail {

template <class X>
struct is_optional : std::false_type {};
template <class X>
struct is_optional<std::optional<X>> : std::true_type {};
template <class X>
struct is_vector : std::false_type {};
template <class X, class A>
struct is_vector<std::vector<X, A>> : std::true_type {};
template <class X>
struct is_std_array : std::false_type {};
template <class X, std::size_t N>
struct is_std_array<std::array<X, N>> : std::true_type {};
template <class X>
struct is_pair : std::false_type {};
template <class A, class B>
struct is_pair<std::pair<A, B>> : std::true_type {};
template <class X>
struct is_string_map : std::false_type {};
template <class V, class C, class A>
struct is_string_map<std::map<std::string, V, C, A>> : std::true_type {};
template <class X>
struct is_indirect : std::false_type {};
template <class X>
struct is_indirect<Indirect<X>> : std::true_type {};

template <class D>
struct decl_kind {
  static constexpr int value = 0;
};
template <class T, class... Fs>
struct decl_kind<Record<T, Fs...>> {
  static constexpr int value = 1;
};
template <class E, std::size_t N>
struct decl_kind<UnitEnum<E, N>> {
  static constexpr int value = 2;
};
template <class T, class H, class... Vs>
struct decl_kind<KindValue<T, H, Vs...>> {
  static constexpr int value = 3;
  using Holder = H;
};
template <class T, class H, class... Vs>
struct decl_kind<Tagged<T, H, Vs...>> {
  static constexpr int value = 4;
  using Holder = H;
};
template <class T>
struct decl_kind<Untagged<T>> {
  static constexpr int value = 5;
};
template <class T, class P, class F>
struct decl_kind<StringForm<T, P, F>> {
  static constexpr int value = 6;
};

// Plain text helpers, compiled once (describe.cpp).
std::string quoted(std::string_view s);
// "key: type;", "key?: type;"; `nullable` adds "| null" to the type.
std::string member_line(std::string_view key, std::string type, bool may_be_absent, bool nullable);
// A type as the element of a list: unions and intersections in parentheses.
std::string element(const std::string& t);
std::string or_null(const std::string& t);
std::string object_of(const std::string& members);
std::string enum_names(const std::string_view* names, std::size_t n);

// A key that may be absent when read, or that the writer may leave out, is
// optional; an .optional() member reads null as none, whatever its type.
template <class F>
std::string member(TsTypes& ts, const F& f) {
  using R = typename F::ReadRule;
  return member_line(f.key, ts_type<typename F::Member>(ts),
                     !std::is_same_v<R, rule::Required> || !std::is_same_v<typename F::WriteRule, rule::Always>,
                     std::is_same_v<R, rule::Optional>);
}

template <class Tuple>
std::string members(TsTypes& ts, const Tuple& fields) {
  std::string out;
  std::apply([&](const auto&... f) { ((out += member(ts, f)), ...); }, fields);
  return out;
}

template <class Tuple>
std::string object(TsTypes& ts, const Tuple& fields) {
  return object_of(members(ts, fields));
}

template <class T, class H>
using held = typename detail::held_variant<T, H>::type;

// One alternative of a kind/value (kind_value) or key-tagged (!kind_value)
// choice.
template <class Alt, class AD>
std::string alternative(TsTypes& ts, const AD& ad, std::string_view tag, bool kind_value) {
  std::string head = "{ " + std::string(tag) + ": " + quoted(ad.name) + ";";
  if constexpr (detail::is_unit_alt<AD>) {
    return head + " }";
  } else if constexpr (detail::is_value_alt<AD>) {
    return head + " value: " + ts_type<Alt>(ts) + "; }";
  } else if constexpr (detail::is_member_alt<AD>) {
    using M = std::remove_cvref_t<decltype(std::declval<Alt&>().*(ad.member))>;
    return head + " value: " + ts_type<M>(ts) + "; }";
  } else {
    constexpr bool own_record = std::tuple_size_v<decltype(ad.fields)> == 0 && Declared<Alt>;
    if (kind_value) {
      if constexpr (own_record)
        return head + " value: " + ts_type<Alt>(ts) + "; }";
      else
        return head + " value: " + object(ts, ad.fields) + "; }";
    }
    if constexpr (own_record) {
      std::string named = ts_type<Alt>(ts);
      return head + " } & " + named;
    } else {
      return head + members(ts, ad.fields) + " }";
    }
  }
}

template <class V, class Alts>
std::string alternatives(TsTypes& ts, const Alts& alts, std::string_view tag, bool kind_value) {
  std::string out;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((out += (I ? " | " : "") + alternative<std::variant_alternative_t<I, V>>(ts, std::get<I>(alts), tag,
                                                                               kind_value)),
     ...);
  }(std::make_index_sequence<std::variant_size_v<V>>{});
  return out;
}

template <class V>
std::string untagged_alternatives(TsTypes& ts) {
  std::string out;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((out += (I ? " | " : "") + ts_type<std::variant_alternative_t<I, V>>(ts)), ...);
  }(std::make_index_sequence<std::variant_size_v<V>>{});
  return out;
}

template <class T>
std::string declared(TsTypes& ts) {
  const auto& d = declaration_of<T>;
  using D = std::remove_cvref_t<decltype(d)>;
  constexpr int kind = decl_kind<D>::value;
  std::string name(d.name);
  if constexpr (requires { ts_name(For<T>{}); }) name = std::string(ts_name(For<T>{}));
  if (!ts.begin(name, &ts_type_key<T>)) return name;
  std::string type;
  if constexpr (kind == 1) {
    type = object(ts, d.fields);
  } else if constexpr (kind == 2) {
    type = enum_names(d.names.data(), d.names.size());
  } else if constexpr (kind == 3) {
    type = alternatives<held<T, typename decl_kind<D>::Holder>>(ts, d.alts, "kind", true);
  } else if constexpr (kind == 4) {
    type = alternatives<held<T, typename decl_kind<D>::Holder>>(ts, d.alts, d.tag, false);
  } else if constexpr (kind == 5) {
    type = untagged_alternatives<detail::variant_of<T>>(ts);
  } else if constexpr (kind == 6) {
    type = "string";
  } else {
    type = "unknown";
  }
  ts.define(name, type);
  return name;
}

}  // namespace ts_detail

template <class T>
std::string ts_type(TsTypes& ts) {
  using namespace ts_detail;
  if constexpr (requires { TsDescribe<T>::type(ts); }) {
    return TsDescribe<T>::type(ts);
  } else if constexpr (Declared<T>) {
    return declared<T>(ts);
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_arithmetic_v<T>) {
    return "number";
  } else if constexpr (std::is_same_v<T, std::monostate>) {
    return "null";
  } else if constexpr (std::is_same_v<T, JsonValue>) {
    return "unknown";
  } else if constexpr (is_optional<T>::value) {
    return or_null(ts_type<typename T::value_type>(ts));
  } else if constexpr (is_vector<T>::value || is_std_array<T>::value) {
    return element(ts_type<typename T::value_type>(ts)) + "[]";
  } else if constexpr (is_pair<T>::value) {
    return "[" + ts_type<typename T::first_type>(ts) + ", " + ts_type<typename T::second_type>(ts) + "]";
  } else if constexpr (is_string_map<T>::value) {
    return "{ [key: string]: " + ts_type<typename T::mapped_type>(ts) + " }";
  } else if constexpr (is_indirect<T>::value) {
    return ts_type<std::remove_cvref_t<decltype(*std::declval<const T&>())>>(ts);
  } else {
    return "unknown";
  }
}

}  // namespace dravo::json
