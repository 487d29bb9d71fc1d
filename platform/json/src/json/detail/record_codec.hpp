#pragma once
// Records: writing in declaration order, reading from an object (any key
// order, unknown keys skipped, duplicates refused before their value) or from
// an array of the members' values. Shared with the bodies of choices.

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace dravo::json::detail {

template <class Fields>
inline constexpr std::size_t field_count = std::tuple_size_v<std::remove_cvref_t<Fields>>;

template <class Fields, std::size_t... I>
constexpr auto names_of(const Fields& f, std::index_sequence<I...>) {
  return std::array<std::string_view, sizeof...(I)>{std::get<I>(f).key...};
}
template <class Fields>
constexpr auto names_of(const Fields& f) {
  return names_of(f, std::make_index_sequence<field_count<Fields>>{});
}

// Declared names are short: compared in place rather than by a call.
[[gnu::always_inline]] inline bool same_name(std::string_view name, std::string_view key) {
  return name.size() == key.size() && same_short_bytes(name.data(), key.data(), name.size());
}

// Index of `key` among the names (N when unknown); looks from `hint` on
// first since keys usually come in declaration order (members left out
// only skip ahead).
template <std::size_t N>
inline std::size_t find_name(const std::array<std::string_view, N>& names, std::string_view key, std::size_t hint) {
  for (std::size_t i = hint; i < N; ++i)
    if (same_name(names[i], key)) return i;
  for (std::size_t i = 0; i < hint && i < N; ++i)
    if (same_name(names[i], key)) return i;
  return N;
}

// Calls f(std::get<I>(tuple)) for the runtime index i.
template <class Tuple, class F, std::size_t... I>
bool visit_at(const Tuple& t, std::size_t i, F&& f, std::index_sequence<I...>) {
  bool r = false;
  (void)((i == I ? (r = f(std::get<I>(t)), true) : false) || ...);
  return r;
}
template <class Tuple, class F>
bool visit_at(const Tuple& t, std::size_t i, F&& f) {
  return visit_at(t, i, std::forward<F>(f), std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

template <class F>
using member_of = typename std::remove_cvref_t<F>::Member;

template <class M>
inline constexpr bool is_std_optional = false;
template <class X>
inline constexpr bool is_std_optional<std::optional<X>> = true;

// Sets an absent member to its absent value; false when it is required.
template <class F, class T>
bool apply_absent(const F& f, T& obj) {
  if (f.is_required()) return false;
  using M = member_of<F>;
  using R = typename std::remove_cvref_t<F>::ReadRule;
  if constexpr (is_std_optional<M> && (std::is_same_v<R, rule::Optional> || std::is_same_v<R, rule::DefaultInit>)) {
    (obj.*(f.member)).reset();  // the absent value, without building one
  } else if constexpr (std::is_same_v<R, rule::DefaultInit> && std::is_class_v<M> &&
                       std::is_nothrow_default_constructible_v<M>) {
    // Made anew where it stands rather than built beside it and moved over
    // (a record of many members costs three passes over them that way).
    M& m = obj.*(f.member);
    std::destroy_at(&m);
    std::construct_at(&m);
  } else {
    obj.*(f.member) = f.absent_value();
  }
  return true;
}

// Whether a member left out is an optional with nothing to destroy, made
// empty: a record read from text empties such members before its members
// are read, one store each (a member given is then read over it whole, as
// every optional's reader makes it anew), rather than testing each after.
template <class F>
constexpr bool emptied_before() {
  using M = member_of<F>;
  using R = typename std::remove_cvref_t<F>::ReadRule;
  return is_std_optional<M> && std::is_trivially_destructible_v<M> &&
         (std::is_same_v<R, rule::Optional> || std::is_same_v<R, rule::DefaultInit>);
}

template <class Fields, class T>
[[gnu::always_inline]] inline void empty_before(const Fields& fields, T& obj) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          const auto& f = std::get<I>(fields);
          if constexpr (emptied_before<decltype(f)>()) std::construct_at(&(obj.*(f.member)));
        }(),
        ...);
  }(std::make_index_sequence<field_count<Fields>>{});
}

// Sets every member not seen to its absent value, in declaration order;
// false, with the first required one's index, when one is required. With
// kEmptied, the members empty_before made empty are passed over.
template <bool kEmptied = false, class Fields, std::size_t N, class T>
bool apply_absent_all(const Fields& fields, const std::array<bool, N>& seen, T& obj, std::size_t& missing) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return ((seen[I] || (kEmptied && emptied_before<decltype(std::get<I>(fields))>()) ||
             apply_absent(std::get<I>(fields), obj) || (missing = I, false)) &&
            ...);
  }(std::make_index_sequence<N>{});
}

// ---------------------------------------------------------------- writing

// Keys and names are declared as plain text (no quotation mark, backslash or
// control byte; checked when the declaration is compiled), so they are
// written without escaping.
constexpr bool plain_name(std::string_view s) {
  for (char c : s)
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}
template <class Fields>
constexpr bool plain_keys(const Fields& fields) {
  return std::apply([](const auto&... f) { return (plain_name(f.key) && ...); }, fields);
}

// `,"key":` (no comma for the first member) at p; returns the end.
[[gnu::always_inline]] inline char* key_at(char* p, std::string_view key, bool first) {
  if (!first) *p++ = ',';
  *p++ = '"';
  std::memcpy(p, key.data(), key.size());
  p += key.size();
  *p++ = '"';
  *p++ = ':';
  return p;
}

[[gnu::always_inline]] inline void append_key(std::string& out, std::string_view key, bool first) {
  put(out, key.size() + 4, [&](char* p) { return key_at(p, key, first); });
}

template <class T, class Fields>
void write_members(std::string& out, const T& obj, const Fields& fields, bool first) {
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              using M = member_of<decltype(f)>;
              const auto& m = obj.*(f.member);
              if (f.omitted(m)) return;
              if constexpr (requires(char* p) { Codec<M>::write_at(p, m); }) {
                put(out, f.key.size() + 4 + kMaxScalarText, [&](char* p) {
                  return Codec<M>::write_at(key_at(p, f.key, first), m);
                });
              } else {
                append_key(out, f.key, first);
                Codec<M>::write(out, m);
              }
              first = false;
            }(),
            ...);
      },
      fields);
}

template <class T, class Fields>
void write_record(std::string& out, const T& obj, const Fields& fields) {
  make_room(out);
  put_char(out, '{');
  write_members(out, obj, fields, true);
  put_char(out, '}');
}

// ---------------------------------------------------------------- text

// The members in declaration order, as a record's own writer puts them:
// each one whose key is next, written plainly and compactly, is read there
// (its key matched against the declared name as a constant, its codec called
// directly); one whose key is not next is passed over, left to the search
// after this pass. Nothing is consumed for a member passed over, so what
// follows reads the text exactly as if this pass had not been made. The
// pass ends where the object does: no member follows a '}' (most objects
// leave out the members declared after their last). False on a failure.
template <class T, class Fields, std::size_t N>
[[gnu::always_inline]] inline bool read_members_in_order(TextReader& r, T& obj, const Fields& fields, std::array<bool, N>& seen, bool& first,
                           std::size_t& hint) {
  bool ok = true;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    // Each step says whether the pass goes on.
    (void)([&]() __attribute__((always_inline)) {
      const auto& f = std::get<I>(fields);
      if (!r.member_follows(first, f.key)) return true;
      seen[I] = true;
      hint = I + 1;
      if (!Codec<member_of<decltype(f)>>::read(r, obj.*(f.member))) return ok = false;
      return !r.object_ends_next();
    }() && ...);
  }(std::make_index_sequence<N>{});
  return ok;
}

template <class T, class Fields, std::size_t N>
bool read_other_members(TextReader& r, T& obj, const Fields& fields, std::array<bool, N>& seen, bool& first,
                        std::size_t& hint);

// After '{': reads keys up to '}' (left for the caller to close).
template <class T, class Fields>
bool read_object_text(TextReader& r, T& obj, const Fields& fields) {
  constexpr std::size_t N = field_count<Fields>;
  std::array<bool, N> seen{};
  bool first = true;
  std::size_t hint = 0;
  empty_before(fields, obj);
  if (!read_members_in_order(r, obj, fields, seen, first, hint)) return false;
  // Most objects end right after the members read in order.
  if (!r.object_ends_next()) {
    if (!read_other_members(r, obj, fields, seen, first, hint)) return false;
  }
  std::size_t missing = 0;  // set when a required member is absent
  if (!apply_absent_all<true>(fields, seen, obj, missing))
    return r.fail_pending(msg::missing_field(names_of(fields)[missing]));
  return true;
}

// The members after those read in order, up to '}', by their keys.
template <class T, class Fields, std::size_t N>
bool read_other_members(TextReader& r, T& obj, const Fields& fields, std::array<bool, N>& seen, bool& first,
                        std::size_t& hint) {
  const auto names = names_of(fields);
  for (;;) {
    std::size_t idx;
    if (hint < N && r.key_follows(first, names[hint])) {
      // The member that usually comes next, matched in place.
      idx = hint;
      if (seen[idx]) return r.fail_pending(msg::duplicate_field(names[idx]));
    } else {
      std::string_view key;
      int k = r.next_key(first, key);
      if (k < 0) return false;
      if (k == 0) break;
      idx = find_name(names, key, hint);
      if (idx == N) {
        if (!r.colon() || !r.skip_value()) return false;
        continue;
      }
      if (seen[idx]) return r.fail_pending(msg::duplicate_field(key));
    }
    seen[idx] = true;
    hint = idx + 1;
    if (!r.colon()) return false;
    if (!visit_at(fields, idx, [&](const auto& f) { return Codec<member_of<decltype(f)>>::read(r, obj.*(f.member)); }))
      return false;
  }
  return true;
}

// After '[': the members' values in declaration order (the caller closes).
template <class T, class Fields, class ExpectedWith>
bool read_array_text(TextReader& r, T& obj, const Fields& fields, ExpectedWith&& expected_with) {
  bool first = true;
  bool ended = false;
  std::size_t i = 0;
  auto step = [&](const auto& f) -> bool {
    std::size_t at = i++;
    if (!ended) {
      int e = r.next_element(first);
      if (e < 0) return false;
      if (e > 0) return Codec<member_of<decltype(f)>>::read(r, obj.*(f.member));
      ended = true;
    }
    if (!apply_absent(f, obj)) return r.fail_pending(msg::invalid_length(at, expected_with()));
    return true;
  };
  return std::apply([&](const auto&... f) { return (step(f) && ...); }, fields);
}

// ---------------------------------------------------------------- tree

template <class T, class Fields>
bool read_object_tree(TreeReader& t, const JsonValue::Object& members, T& obj, const Fields& fields) {
  constexpr std::size_t N = field_count<Fields>;
  const auto names = names_of(fields);
  std::array<bool, N> seen{};
  std::size_t hint = 0;
  for (const auto& m : members) {
    std::size_t idx = find_name(names, m.key, hint);
    if (idx == N) continue;
    if (seen[idx]) return t.fail(msg::duplicate_field(m.key));
    seen[idx] = true;
    hint = idx + 1;
    if (!visit_at(fields, idx,
                  [&](const auto& f) { return Codec<member_of<decltype(f)>>::read(t, m.value, obj.*(f.member)); }))
      return false;
  }
  std::size_t missing = 0;  // set when a required member is absent
  if (!apply_absent_all(fields, seen, obj, missing)) return t.fail(msg::missing_field(names[missing]));
  return true;
}

// Elements [start, size) are the members' values in declaration order.
template <class T, class Fields, class ExpectedWith>
bool read_array_tree(TreeReader& t, const JsonValue::Array& arr, std::size_t start, T& obj, const Fields& fields,
                     ExpectedWith&& expected_with) {
  constexpr std::size_t N = field_count<Fields>;
  std::size_t i = 0;
  auto step = [&](const auto& f) -> bool {
    std::size_t at = i++;
    if (start + at < arr.size()) return Codec<member_of<decltype(f)>>::read(t, arr[start + at], obj.*(f.member));
    if (!apply_absent(f, obj)) return t.fail(msg::invalid_length(at, expected_with()));
    return true;
  };
  if (!std::apply([&](const auto&... f) { return (step(f) && ...); }, fields)) return false;
  std::size_t count = arr.size() - start;
  if (count > N) return t.fail(msg::invalid_length(count, msg::elements_in_sequence(N)));
  return true;
}

}  // namespace dravo::json::detail

namespace dravo::json {

template <class T, class... Fs>
struct DeclCodec<T, Record<T, Fs...>> {
  static constexpr const auto& decl() { return declaration_of<T>; }
  static_assert(detail::plain_keys(declaration_of<T>.fields), "keys are plain text");
  static std::string expected() { return "struct " + std::string(decl().name); }
  static std::string expected_with() { return msg::struct_with(expected(), sizeof...(Fs)); }

  static void write(std::string& out, const T& v) { detail::write_record(out, v, decl().fields); }

  static bool read(TextReader& r, T& out) {
    int c = r.peek_ws();
    if (c == '{') {
      if (!r.open()) return false;
      return r.close_object(detail::read_object_text(r, out, decl().fields));
    }
    if (c == '[') {
      if (!r.open()) return false;
      return r.close_array(detail::read_array_text(r, out, decl().fields, expected_with));
    }
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    return r.invalid_type(expected);
  }

  static bool read(TreeReader& t, const JsonValue& j, T& out) {
    if (j.is_object()) return detail::read_object_tree(t, j.as_object(), out, decl().fields);
    if (j.is_array()) return detail::read_array_tree(t, j.as_array(), 0, out, decl().fields, expected_with);
    return t.fail(msg::invalid_type(describe(j), expected()));
  }
};

}  // namespace dravo::json
