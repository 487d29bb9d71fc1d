/*
 * Reads and writes the JSON of choices, unit enumerations and string forms, with one DeclCodec
 * specialisation per form that handles both text and parsed trees. Kind/value and tagged choices
 * share Alternatives, which turns a runtime index into a compile-time one and handles that
 * alternative's data. Their reads settle the index from the declared names first, then emplace the
 * alternative and fill it in place, so a failed read may leave the output changed. Where text
 * cannot be read in one pass, because the tag may come late or several alternatives must be tried,
 * it is buffered in a JsonValue.
 */
#pragma once
// Unit enumerations, kind/value choices, choices tagged among their own keys,
// untagged choices and string forms.

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "json/detail/names.hpp"

namespace dravo::json::detail {

// Deduction also accepts a class derived from a std::variant, so a choice may inherit from its
// variant; the result then refers to the base part of the same object.
template <class... A>
std::variant<A...>& as_variant(std::variant<A...>& v) {
  return v;
}
template <class... A>
const std::variant<A...>& as_variant(const std::variant<A...>& v) {
  return v;
}
// The plain variant type behind T, without reference or const, whether T is the variant or derives
// from it.
template <class T>
using variant_of = std::remove_cvref_t<decltype(as_variant(std::declval<T&>()))>;

// The variant of a choice whose declaration says where it is kept.
template <class T, class H>
struct held_variant;
// The choice is the variant itself or derives from it.
template <class T>
struct held_variant<T, VariantIsSelf> {
  using type = variant_of<T>;
};
// The holder is a pointer to a data member, and that member's type is the variant.
template <class T, class V>
struct held_variant<T, V T::*> {
  using type = V;
};

// Makes alternative I the variant's value, value-initialised. A class nested
// in the choice can be taken for not default-constructible (GCC decides that
// while the enclosing class is still incomplete and keeps the answer), so
// such an alternative is built here, where every class is complete, and moved
// in.
template <std::size_t I, class V>
auto& emplace_default(V& v) {
  using A = std::variant_alternative_t<I, V>;
  if constexpr (std::is_default_constructible_v<A>)
    return v.template emplace<I>();
  else
    return v.template emplace<I>(A{});
}

// These tests sort the entries of a choice's table: a unit carries no data, a value entry stands
// for the whole alternative, a member entry for one member of it, and a body entry for a list of
// fields.
template <class A>
inline constexpr bool is_unit_alt = std::is_same_v<A, UnitAlt>;
template <class A>
inline constexpr bool is_value_alt = std::is_same_v<A, ValueAlt>;
template <class A>
struct is_member_alt_t : std::false_type {};
template <class X, class M>
struct is_member_alt_t<MemberAlt<X, M>> : std::true_type {};
template <class A>
inline constexpr bool is_member_alt = is_member_alt_t<A>::value;
template <class A>
struct is_body_alt_t : std::false_type {};
template <class... Fs>
struct is_body_alt_t<BodyAlt<Fs...>> : std::true_type {};
template <class A>
inline constexpr bool is_body_alt = is_body_alt_t<A>::value;

// The members of a body: those listed, or the alternative's own record.
template <class Alt, class AD>
constexpr const auto& body_fields(const AD& ad) {
  // An empty list on a declared alternative means its own record. The alternative() template in
  // describe.hpp makes the same test, so the two must change together or the described type will
  // differ from the JSON.
  if constexpr (std::tuple_size_v<decltype(ad.fields)> == 0 && Declared<Alt>)
    return declaration_of<Alt>.fields;
  else
    return ad.fields;
}

// Keeps the order of the table, so a position in the result is also the index of the alternative.
template <class Alts, std::size_t... I>
constexpr auto alt_names(const Alts& a, std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{std::get<I>(a).name...};
}
template <class Alts>
constexpr auto alt_names(const Alts& a) {
  return alt_names(a, std::make_index_sequence<std::tuple_size_v<Alts>>{});
}

// Calls f(std::integral_constant<size_t, I>) for the runtime index i < K.
template <std::size_t K, class F>
bool with_index(std::size_t i, F&& f) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    bool r = false;
    (void)((i == I ? (r = f(std::integral_constant<std::size_t, I>{}), true) : false) || ...);
    return r;
  }(std::make_index_sequence<K>{});
}

// Gives the "expected" half of a type error, such as "unit variant " followed by the type's name,
// "::" and the variant's title.
inline std::string variant_expected(std::string_view prefix, std::string_view type, std::string_view variant) {
  std::string s(prefix);
  s.append(type).append("::").append(msg::variant_title(variant));
  return s;
}

// How many declared names are at most compared one by one where they are
// read, before the table is looked in.
inline constexpr std::size_t kNamesComparedInPlace = 8;

// As read_enum_name_text for names known when compiling: a short list of
// plain names is first compared in place with the string that stands next,
// each name as a constant; any other text is read as above, so every
// failure and its position are the same.
template <const auto& DeclaredNames>
[[gnu::always_inline]] inline bool read_enum_name_text(TextReader& r, std::size_t& idx, NameTable table) {
  constexpr std::size_t n = DeclaredNames.size();
  // Settled when compiling: one name that is not plain, or a ninth name, sends the whole list to
  // the general reader.
  constexpr bool in_place = n <= kNamesComparedInPlace && [] {
    for (std::string_view s : DeclaredNames)
      if (!plain_name(s)) return false;
    return true;
  }();
  if constexpr (in_place) {
    if (r.peek_ws() == '"') {
      // idx is set only by the name that matches. After a miss the next name, and in the end the
      // general reader, looks at the same string, so this relies on plain_string_follows leaving
      // the reader in place when it returns false.
      const bool found = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return ((r.plain_string_follows(DeclaredNames[I]) && (idx = I, true)) || ...);
      }(std::make_index_sequence<n>{});
      if (found) return true;
    }
  }
  // Not a recursion: with the names passed as an argument this is the general overload, which also
  // produces the error messages.
  return read_enum_name_text(r, DeclaredNames, idx, table);
}

// Shared by the tagged forms: writing, and reading one alternative's data.
template <class T, const auto& D>
struct Alternatives {
  using H = std::remove_cvref_t<decltype(D.holder)>;
  using V = typename held_variant<T, H>::type;
  // Finds the variant inside the choice: the object itself, or the member that the declaration's
  // holder points to.
  static V& var(T& t) {
    if constexpr (std::is_same_v<H, VariantIsSelf>)
      return as_variant(t);
    else
      return t.*(D.holder);
  }
  static const V& var(const T& t) {
    if constexpr (std::is_same_v<H, VariantIsSelf>)
      return as_variant(t);
    else
      return t.*(D.holder);
  }
  static constexpr std::size_t K = std::variant_size_v<V>;
  static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(D.alts)>> == K,
                "a choice's table needs one entry per alternative");
  // A static member, because the text readers take it by reference as a template argument.
  static constexpr auto names = alt_names(D.alts);
  static constexpr auto table = name_table(names);

  template <std::size_t I>
  using Alt = std::variant_alternative_t<I, V>;
  template <std::size_t I>
  static constexpr const auto& ad() {
    return std::get<I>(D.alts);
  }
  template <std::size_t I>
  using AD = std::remove_cvref_t<decltype(std::get<I>(D.alts))>;

  // Tells whether an alternative may stand without a "value" member; an index out of range counts
  // as not a unit.
  static bool is_unit(std::size_t idx) {
    return with_index<K>(idx, [](auto I) { return is_unit_alt<AD<I>>; });
  }
  static std::string unit_expected(std::size_t idx) {
    return variant_expected("unit variant ", D.name, names[idx]);
  }
  static std::string struct_expected(std::size_t idx) {
    return variant_expected("struct variant ", D.name, names[idx]);
  }

  // The data of the kind/value form, or the members after the tag.
  template <std::size_t I>
  static void write_data(std::string& out, const Alt<I>& alt, bool kind_value) {
    using A = AD<I>;
    if constexpr (is_unit_alt<A>) {
      (void)alt;
      (void)kind_value;
    } else if constexpr (is_value_alt<A>) {
      // write_tagged has put the tag member before this point, so the data starts with a comma. A
      // unit writes nothing here and ends up as {"kind":"auto"}.
      put_text(out, ",\"value\":");
      Codec<Alt<I>>::write(out, alt);
    } else if constexpr (is_member_alt<A>) {
      put_text(out, ",\"value\":");
      Codec<std::remove_cvref_t<decltype(alt.*(ad<I>().member))>>::write(out, alt.*(ad<I>().member));
    } else {
      // The kind/value form wraps the body in an object under "value"; the key-tagged form puts
      // the same fields straight after the tag, in the object that is already open.
      if (kind_value) {
        put_text(out, ",\"value\":");
        write_record(out, alt, body_fields<Alt<I>>(ad<I>()));
      } else {
        write_members(out, alt, body_fields<Alt<I>>(ad<I>()), false);
      }
    }
  }

  static void write_tagged(std::string& out, const T& v, std::string_view tag_key, bool kind_value) {
    const V& var = Alternatives::var(v);
    with_index<K>(var.index(), [&](auto I) {
      constexpr std::string_view name = names[I];
      // The 6 counts the fixed characters: {" before the key, ":" between key and name, and the
      // closing quote. For "kind" and "rgb" that is 4 + 3 + 6 = 13, the length of {"kind":"rgb".
      // Key and name are copied without escaping, so both must be plain text, and a change to the
      // layout must change the sum.
      put(out, tag_key.size() + name.size() + 6, [&](char* p) {
        *p++ = '{';
        *p++ = '"';
        std::memcpy(p, tag_key.data(), tag_key.size());
        p += tag_key.size();
        std::memcpy(p, "\":\"", 3);
        p += 3;
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '"';
        return p;
      });
      write_data<I>(out, std::get<I>(var), kind_value);
      // Closes the object opened with the tag, after whatever data the alternative wrote.
      put_char(out, '}');
      return true;
    });
  }

  // Used when the data is left out, which the callers allow for unit alternatives only.
  static void emplace_unit(T& out, std::size_t idx) {
    with_index<K>(idx, [&](auto I) {
      emplace_default<I>(var(out));
      return true;
    });
  }

  // Kind/value data from text.
  static bool read_data_text(TextReader& r, std::size_t idx, T& out) {
    return with_index<K>(idx, [&](auto I) -> bool {
      using A = AD<I>;
      // The alternative replaces the old value before its data is read, so a failure below leaves
      // out holding the new alternative, perhaps half filled.
      auto& alt = emplace_default<I>(var(out));
      if constexpr (is_unit_alt<A>) {
        (void)alt;
        int c = r.peek_ws();
        // A unit may still carry data if it is null: the n is consumed here and "ull" must follow.
        if (c == 'n') {
          r.bump();
          return r.parse_ident("ull");
        }
        if (c < 0) return r.fail_peek("EOF while parsing a value");
        return r.reject_value([&] { return unit_expected(I); });
      } else if constexpr (is_value_alt<A>) {
        return Codec<Alt<I>>::read(r, alt);
      } else if constexpr (is_member_alt<A>) {
        auto& m = alt.*(ad<I>().member);
        return Codec<std::remove_cvref_t<decltype(m)>>::read(r, m);
      } else {
        // A body is read from an object only; any other value is reported as a type error that
        // names the struct variant.
        int c = r.peek_ws();
        if (c == '{') {
          if (!r.open()) return false;
          return r.close_object(read_object_text(r, alt, body_fields<Alt<I>>(ad<I>())));
        }
        if (c < 0) return r.fail_peek("EOF while parsing a value");
        return r.invalid_type([&] { return struct_expected(I); });
      }
    });
  }

  // Kind/value data from a tree.
  static bool read_data_tree(TreeReader& t, std::size_t idx, const JsonValue& j, T& out) {
    // Follows the same rules as read_data_text, a unit accepting null included. Kind/value text
    // uses this path when "value" comes before "kind", so both must accept the same data or the
    // order of the keys would matter.
    return with_index<K>(idx, [&](auto I) -> bool {
      using A = AD<I>;
      auto& alt = emplace_default<I>(var(out));
      if constexpr (is_unit_alt<A>) {
        (void)alt;
        if (j.is_null()) return true;
        return t.fail(msg::invalid_type(describe(j), unit_expected(I)));
      } else if constexpr (is_value_alt<A>) {
        return Codec<Alt<I>>::read(t, j, alt);
      } else if constexpr (is_member_alt<A>) {
        auto& m = alt.*(ad<I>().member);
        return Codec<std::remove_cvref_t<decltype(m)>>::read(t, j, m);
      } else {
        if (j.is_object()) return read_object_tree(t, j.as_object(), alt, body_fields<Alt<I>>(ad<I>()));
        return t.fail(msg::invalid_type(describe(j), struct_expected(I)));
      }
    });
  }

  // The members of a choice tagged among its own keys, from the object
  // (tag member included, skipped) or from the array after the tag.
  static bool read_members_tree(TreeReader& t, std::size_t idx, const JsonValue& j, std::size_t start, T& out) {
    // start is the number of leading array elements already used: 1 when the tag is still in the
    // array, 0 when it was taken out beforehand. It has no effect on objects. j must be an object
    // or an array, because anything that is not an object is read as an array.
    return with_index<K>(idx, [&](auto I) -> bool {
      using A = AD<I>;
      auto& alt = emplace_default<I>(var(out));
      if constexpr (is_unit_alt<A>) {
        (void)alt;
        // The reported length leaves out the tag: a unit given as an array of 3 with start 1 is
        // reported with length 2. In an object, further members beside the tag are accepted
        // unread.
        if (j.is_array() && j.as_array().size() > start)
          return t.fail(msg::invalid_length(j.as_array().size() - start, msg::elements_in_sequence(0)));
        return true;
      } else {
        // The other two entry kinds hold one unnamed value, which has no key to stand under beside
        // the tag.
        static_assert(is_body_alt<A>, "a choice tagged among its keys has unit or body variants only");
        const auto& fields = body_fields<Alt<I>>(ad<I>());
        if (j.is_object()) return read_object_tree(t, j.as_object(), alt, fields);
        return read_array_tree(t, j.as_array(), start, alt, fields, [&] {
          return msg::struct_with(struct_expected(I), field_count<decltype(fields)>);
        });
      }
    });
  }
};

}  // namespace dravo::json::detail

namespace dravo::json {

// ---------------------------------------------------------------- unit enumerations

template <class E, std::size_t N>
struct DeclCodec<E, UnitEnum<E, N>> {
  static constexpr const auto& decl() { return declaration_of<E>; }
  static constexpr bool plain = [] {
    for (auto n : declaration_of<E>.names)
      if (!detail::plain_name(n)) return false;
    return true;
  }();
  // write copies the name between quotes without escaping, which is right only for plain names.
  static_assert(plain, "names are plain text");
  static constexpr auto table = detail::name_table(declaration_of<E>.names);
  static void write(std::string& out, E v) {
    // The enumerator's value is the index into the names, so enumerators must run from 0 in the
    // order of the declaration; reading casts the index back in the same way.
    const std::string_view name = decl().names[static_cast<std::size_t>(v)];
    put(out, name.size() + 2, [&](char* p) {
      *p++ = '"';
      std::memcpy(p, name.data(), name.size());
      p += name.size();
      *p++ = '"';
      return p;
    });
  }
  static bool read(TextReader& r, E& out) {
    // The index is read into a local first, so out keeps its value when the name is not
    // recognised.
    std::size_t idx = 0;
    if (!detail::read_enum_name_text<declaration_of<E>.names>(r, idx, table)) return false;
    out = static_cast<E>(idx);
    return true;
  }
  static bool read(TreeReader& t, const JsonValue& j, E& out) {
    std::size_t idx = 0;
    if (!detail::read_enum_name_tree(t, j, decl().names, idx, table)) return false;
    out = static_cast<E>(idx);
    return true;
  }
};

// ---------------------------------------------------------------- kind/value choices

template <class T, class H, class... Vs>
struct DeclCodec<T, KindValue<T, H, Vs...>> {
  using Alts = detail::Alternatives<T, declaration_of<T>>;
  static constexpr const auto& decl() { return declaration_of<T>; }
  static std::string expected() { return "adjacently tagged enum " + std::string(decl().name); }

  static void write(std::string& out, const T& v) { Alts::write_tagged(out, v, "kind", true); }

  // Accepts two shapes: an object with "kind" and "value" in either order, or an array of the name
  // followed by the data.
  static bool read(TextReader& r, T& out) {
    int c = r.peek_ws();
    if (c == '{') {
      if (!r.open()) return false;
      return r.close_object(read_object_text(r, out));
    }
    if (c == '[') {
      if (!r.open()) return false;
      return r.close_array(read_array_text(r, out));
    }
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    return r.invalid_type(expected);
  }

  static bool read(TreeReader& t, const JsonValue& j, T& out) {
    if (j.is_object()) return read_object_tree(t, j.as_object(), out);
    if (j.is_array()) {
      const auto& arr = j.as_array();
      // The checks follow the order in which the text reader meets the elements: an unknown name
      // is reported before a missing second element, and bad data before a length above 2.
      if (arr.empty()) return t.fail(msg::invalid_length(0, expected()));
      std::size_t idx = 0;
      if (!detail::read_identifier_tree(t, arr[0], Alts::names, idx, Alts::table)) return false;
      // The array form needs its second element even for a unit: ["auto", null] is read, ["auto"]
      // is not.
      if (arr.size() < 2) return t.fail(msg::invalid_length(1, expected()));
      if (!Alts::read_data_tree(t, idx, arr[1], out)) return false;
      if (arr.size() > 2) return t.fail(msg::invalid_length(arr.size(), msg::elements_in_sequence(2)));
      return true;
    }
    return t.fail(msg::invalid_type(describe(j), expected()));
  }

 private:
  enum Which { End, Kind, Value };

  // Moves to the next "kind" or "value" key and leaves the reader before its colon, or reports the
  // end of the object; other keys are skipped with their values. False means a failure, not the
  // end. first carries state from key to key, so one variable has to serve the whole object.
  static bool next_relevant(TextReader& r, bool& first, Which& w) {
    // Most often the key is one of the two, written plainly, or the object
    // ends after them.
    if (r.object_ends_next()) {
      w = End;
      return true;
    }
    if (r.key_follows(first, "kind")) {
      w = Kind;
      return true;
    }
    if (r.key_follows(first, "value")) {
      w = Value;
      return true;
    }
    // The general path, for other keys and for the two names written in some way the quick tests
    // do not match.
    for (;;) {
      std::string_view key;
      int k = r.next_key(first, key);
      if (k < 0) return false;
      if (k == 0) {
        w = End;
        return true;
      }
      if (key == "kind" || key == "value") {
        w = key == "kind" ? Kind : Value;
        return true;
      }
      if (!r.colon() || !r.skip_value()) return false;
    }
  }

  // With "kind" first, the data is read straight from the text into out. With "value" first,
  // read_value_first buffers it, since the type to read is not known yet.
  static bool read_object_text(TextReader& r, T& out) {
    bool first = true;
    Which w;
    if (!next_relevant(r, first, w)) return false;
    if (w == End) return r.fail_pending(msg::missing_field("kind"));
    std::size_t idx = 0;
    if (w == Kind) {
      if (!r.colon() || !detail::read_enum_name_text<Alts::names>(r, idx, Alts::table)) return false;
      if (!next_relevant(r, first, w)) return false;
      if (w == Kind) return r.fail_pending(msg::duplicate_field("kind"));
      if (w == End) {
        // Only a unit may end after its kind: {"kind":"auto"} is complete, while {"kind":"rgb"}
        // lacks its value.
        if (Alts::is_unit(idx)) {
          Alts::emplace_unit(out, idx);
          return true;
        }
        return r.fail_pending(msg::missing_field("value"));
      }
      if (!r.colon() || !Alts::read_data_text(r, idx, out)) return false;
    } else if (!read_value_first(r, first, out)) {
      return false;
    }
    // Both members have been read and unknown keys are skipped, so anything but the end is a
    // duplicate.
    if (!next_relevant(r, first, w)) return false;
    if (w == Kind) return r.fail_pending(msg::duplicate_field("kind"));
    if (w == Value) return r.fail_pending(msg::duplicate_field("value"));
    return true;
  }

  // At the colon after "value", given before "kind": the value is held as a
  // tree until the kind is known.
  [[gnu::noinline]] static bool read_value_first(TextReader& r, bool& first, T& out) {
    Which w;
    std::size_t idx = 0;
    JsonValue buffered;
    if (!r.colon() || !r.parse_value(buffered)) return false;
    if (!next_relevant(r, first, w)) return false;
    if (w == Value) return r.fail_pending(msg::duplicate_field("value"));
    if (w == End) return r.fail_pending(msg::missing_field("kind"));
    if (!r.colon() || !detail::read_enum_name_text<Alts::names>(r, idx, Alts::table)) return false;
    // The buffered value is read by a separate tree reader, whose message is handed to the text
    // reader so that the caller sees one kind of failure.
    TreeReader t;
    if (!Alts::read_data_tree(t, idx, buffered, out)) return r.fail_pending(t.message());
    return true;
  }

  static bool read_array_text(TextReader& r, T& out) {
    bool first = true;
    int e = r.next_element(first);
    if (e < 0) return false;
    if (e == 0) return r.fail_pending(msg::invalid_length(0, expected()));
    std::size_t idx = 0;
    if (!detail::read_identifier_text(r, Alts::names, idx, Alts::table)) return false;
    e = r.next_element(first);
    if (e < 0) return false;
    if (e == 0) return r.fail_pending(msg::invalid_length(1, expected()));
    // Stops after the data; the end of the array is left to close_array in the caller.
    return Alts::read_data_text(r, idx, out);
  }

  // Reads the data as soon as both members are known, in one pass. For {"value":0.5,"kind":"tint"}
  // the first member only sets the pointer; the second settles idx and then reads the 0.5 through
  // it. The pointers refer into members, so nothing is copied.
  static bool read_object_tree(TreeReader& t, const JsonValue::Object& members, T& out) {
    const JsonValue* kind = nullptr;
    const JsonValue* value = nullptr;
    std::size_t idx = 0;
    bool done = false;  // data read
    for (const auto& m : members) {
      if (m.key == "kind") {
        if (kind) return t.fail(msg::duplicate_field("kind"));
        kind = &m.value;
        if (!detail::read_enum_name_tree(t, m.value, Alts::names, idx, Alts::table)) return false;
        if (value) {
          if (!Alts::read_data_tree(t, idx, *value, out)) return false;
          done = true;
        }
      } else if (m.key == "value") {
        if (value) return t.fail(msg::duplicate_field("value"));
        value = &m.value;
        if (kind) {
          if (!Alts::read_data_tree(t, idx, m.value, out)) return false;
          done = true;
        }
      }
    }
    if (!kind) return t.fail(msg::missing_field("kind"));
    // There was no "value" member, or the loop would have read it or returned.
    if (!done) {
      if (!Alts::is_unit(idx)) return t.fail(msg::missing_field("value"));
      Alts::emplace_unit(out, idx);
    }
    return true;
  }
};

// ---------------------------------------------------------------- choices tagged among their own keys

template <class T, class H, class... Vs>
struct DeclCodec<T, Tagged<T, H, Vs...>> {
  using Alts = detail::Alternatives<T, declaration_of<T>>;
  static constexpr const auto& decl() { return declaration_of<T>; }
  static std::string expected() { return "internally tagged enum " + std::string(decl().name); }

  static void write(std::string& out, const T& v) { Alts::write_tagged(out, v, decl().tag, false); }

  static bool read(TextReader& r, T& out) {
    int c = r.peek_ws();
    if (!decl().request) {
      // Read whole into a tree of its own first: every failure, of the tag
      // as of the body, stands where the reader is at the choice's end.
      if (c < 0) return r.fail_peek("EOF while parsing a value");
      JsonValue whole;
      if (!r.parse_value(whole)) return false;
      TreeReader t;
      // The tree is local to this call and not used after the read. The tree overload below uses
      // the caller's reader as it is and leaves this setting alone.
      t.set_takes_from_tree(true);
      if (read_tree(t, whole, out, true)) return true;
      return r.fail_here(t.message());
    }
    // A request: the tag is read straight from the text where it stands,
    // the other members are parsed into a tree and the body read from it.
    JsonValue rest;
    std::size_t idx = 0;
    if (c == '{') {
      if (!r.open()) return false;
      if (!r.close_object(read_object_text(r, idx, rest))) return false;
    } else if (c == '[') {
      if (!r.open()) return false;
      if (!r.close_array(read_array_text(r, idx, rest))) return false;
    } else {
      if (c < 0) return r.fail_peek("EOF while parsing a value");
      return r.invalid_type(expected);
    }
    TreeReader t;
    t.set_takes_from_tree(true);
    // start is 0 because the tag was never stored in rest, neither in its object nor in its array
    // form.
    if (Alts::read_members_tree(t, idx, rest, 0, out)) return true;
    return r.fail_bare(t.message());
  }

  static bool read(TreeReader& t, const JsonValue& j, T& out) { return read_tree(t, j, out, decl().request); }

 private:
  // Read from text, or a request's, the tag is a name only; a choice read
  // from a tree also takes the variant's index.
  static bool read_tree(TreeReader& t, const JsonValue& j, T& out, bool names_only) {
    std::size_t idx = 0;
    if (j.is_object()) {
      bool have = false;
      // The loop runs over all members before the body is read, so the tag may stand anywhere and
      // a second tag is reported ahead of any error in the body.
      for (const auto& m : j.as_object()) {
        if (m.key != decl().tag) continue;
        if (have) return t.fail(msg::duplicate_field(decl().tag));
        have = true;
        if (!read_tag_tree(t, m.value, idx, names_only)) return false;
      }
      if (!have) return t.fail(msg::missing_field(decl().tag));
      return Alts::read_members_tree(t, idx, j, 0, out);
    }
    if (j.is_array()) {
      const auto& arr = j.as_array();
      if (arr.empty()) return t.fail(msg::missing_field(decl().tag));
      if (!read_tag_tree(t, arr[0], idx, names_only)) return false;
      // The tag is still element 0 of the array, so the body starts at 1.
      return Alts::read_members_tree(t, idx, j, 1, out);
    }
    return t.fail(msg::invalid_type(describe(j), expected()));
  }

  static bool read_tag_tree(TreeReader& t, const JsonValue& v, std::size_t& idx, bool names_only) {
    // Has to come before the identifier reader, which would also accept an index.
    if (names_only && !v.is_string()) return t.fail(msg::invalid_type(describe(v), "variant identifier"));
    return detail::read_identifier_tree(t, v, Alts::names, idx, Alts::table);
  }

  // The tag is read from the text at once; the other members are kept.
  static bool read_object_text(TextReader& r, std::size_t& idx, JsonValue& rest) {
    // Collects every member except the tag, in order, so that the body can be read once the whole
    // object has been seen. Repeated keys other than the tag are kept and left to the body's
    // reader.
    rest = JsonValue::object();
    auto& members = rest.as_object();
    bool first = true;
    bool have = false;
    for (;;) {
      std::string_view key;
      int k = r.next_key(first, key);
      if (k < 0) return false;
      if (k == 0) break;
      if (key == decl().tag) {
        if (have) return r.fail_pending(msg::duplicate_field(decl().tag));
        have = true;
        if (!r.colon() || !detail::read_identifier_text(r, Alts::names, idx, Alts::table)) return false;
        continue;
      }
      // The key is only a view, so it is copied before the reader moves on; the value is then
      // parsed in place in the new member.
      members.push_back(JsonMember{std::string(key), JsonValue()});
      if (!r.colon() || !r.parse_value(members.back().value)) return false;
    }
    if (!have) return r.fail_pending(msg::missing_field(decl().tag));
    return true;
  }

  static bool read_array_text(TextReader& r, std::size_t& idx, JsonValue& rest) {
    // Holds only the elements after the tag: ["load", a, b] leaves [a, b].
    rest = JsonValue::array();
    auto& elems = rest.as_array();
    bool first = true;
    int e = r.next_element(first);
    if (e < 0) return false;
    if (e == 0) return r.fail_pending(msg::missing_field(decl().tag));
    if (!detail::read_identifier_text(r, Alts::names, idx, Alts::table)) return false;
    for (;;) {
      e = r.next_element(first);
      if (e < 0) return false;
      if (e == 0) return true;
      elems.emplace_back();
      if (!r.parse_value(elems.back())) return false;
    }
  }
};

// ---------------------------------------------------------------- untagged choices

template <class T>
struct DeclCodec<T, Untagged<T>> {
  using V = detail::variant_of<T>;
  static constexpr std::size_t K = std::variant_size_v<V>;
  static constexpr const auto& decl() { return declaration_of<T>; }
  static std::string mismatch() {
    return "data did not match any variant of untagged enum " + std::string(decl().name);
  }

  // Writes the active alternative with no mark of which one it is; reading has to tell them apart
  // by their data.
  static void write(std::string& out, const T& v) {
    std::visit([&](const auto& alt) { Codec<std::remove_cvref_t<decltype(alt)>>::write(out, alt); },
               detail::as_variant(v));
  }
  static bool read(TextReader& r, T& out) {
    if (r.peek_ws() < 0) return r.fail_peek("EOF while parsing a value");
    // Each attempt needs the value from its beginning, so the text is parsed once and the tree is
    // read as often as needed.
    JsonValue buffered;
    if (!r.parse_value(buffered)) return false;
    TreeReader t;
    if (read(t, buffered, out)) return true;
    return r.fail_here(t.message());
  }
  static bool read(TreeReader& t, const JsonValue& j, T& out) {
    // Tries the alternatives in the variant's order and stops at the first that reads without
    // error, so one that accepts much hides those after it. If none matches, out is left holding
    // the last one tried.
    bool matched = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return ([&] {
        // A new reader for each attempt keeps the message of a failed one away from t, which gets
        // the general mismatch text instead.
        TreeReader attempt;
        // On if either this declaration or the reader passed in asks for it, so a choice nested in
        // another untagged one inherits the setting.
        attempt.set_null_unit_names(decl().null_units || t.null_unit_names());
        // Starts from a fresh alternative, so nothing that a failed attempt filled in is carried
        // over.
        auto& alt = detail::emplace_default<I>(detail::as_variant(out));
        return Codec<std::variant_alternative_t<I, V>>::read(attempt, j, alt);
      }() || ...);
    }(std::make_index_sequence<K>{});
    return matched || t.fail(mismatch());
  }
};

// ---------------------------------------------------------------- string forms

template <class T, class Parse, class Format>
struct DeclCodec<T, StringForm<T, Parse, Format>> {
  static constexpr const auto& decl() { return declaration_of<T>; }
  static void write(std::string& out, const T& v) { append_string(out, decl().format(v)); }
  static bool read(TextReader& r, T& out) {
    int c = r.peek_ws();
    if (c != '"') {
      if (c < 0) return r.fail_peek("EOF while parsing a value");
      return r.invalid_type([] { return std::string("a string"); });
    }
    // Steps over the opening quote, since read_string is called from inside the string.
    r.bump();
    std::string_view s;
    if (!r.read_string(s)) return false;
    // parse returns either a value or an error text. The error becomes the reader's message, and
    // out is assigned only on success, so a rejected string leaves it as it was.
    auto v = decl().parse(s);
    if (!v) return r.fail_here(std::move(v).error());
    out = std::move(*v);
    return true;
  }
  // Same rules as the text overload: only a string is accepted, and parse decides whether its
  // content is valid.
  static bool read(TreeReader& t, const JsonValue& j, T& out) {
    if (!j.is_string()) return t.fail(msg::invalid_type(describe(j), "a string"));
    auto v = decl().parse(j.as_string());
    if (!v) return t.fail(std::move(v).error());
    out = std::move(*v);
    return true;
  }
};

}  // namespace dravo::json
