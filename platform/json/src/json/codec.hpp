#pragma once
// Codec<T>: how one type is written and read. Built-in types (truth values,
// integers of each width, doubles, text, optionals, lists, pairs, fixed
// arrays, name-to-value maps, JsonValue) are here; records and choices get
// theirs from their declarations (declare.hpp).
//
// Every codec has
//   static void write(std::string& out, const T& v);
//   static bool read(TextReader& r, T& out);                       // text
//   static bool read(TreeReader& t, const JsonValue& j, T& out);   // tree
// and may be specialised directly for a type with a form of its own. Codecs
// of numbers and truth values also have
//   static char* write_at(char* p, T v);   // at most kMaxScalarText bytes
// so that a record puts a member's key and value in one step.

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "json/messages.hpp"
#include "json/text_reader.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"

namespace dravo::json {

// The tree-reading side of a read: holds the failure (tree reading carries no
// position) and how one-key objects naming a unit are taken.
class TreeReader {
 public:
  bool fail(std::string message) {
    message_ = std::move(message);
    return false;
  }
  const std::string& message() const { return message_; }

  // When set, a unit name given as a one-key object must hold null ({"a":{}}
  // is refused); otherwise null and {} are both taken. Set on the attempts of
  // an untagged choice declared with .null_unit_names().
  bool null_unit_names() const { return null_unit_names_; }
  void set_null_unit_names(bool on) { null_unit_names_ = on; }

  // When set, the tree being read belongs to the read and is not used
  // after it: texts and buffered values are moved out of it instead of
  // copied (a request's tree holds texts of hundreds of megabytes). Only
  // for a tree that is not const and that each part of is read once.
  bool takes_from_tree() const { return takes_; }
  void set_takes_from_tree(bool on) { takes_ = on; }

  // The node, writable, when the tree may be taken from.
  static JsonValue& taken(const JsonValue& j) { return const_cast<JsonValue&>(j); }

 private:
  std::string message_;
  bool null_unit_names_ = false;
  bool takes_ = false;
};

template <class T, class Enable = void>
struct Codec;

// ------------------------------------------------------------------ null

template <>
struct Codec<std::monostate> {
  static void write(std::string& out, const std::monostate&) { put_text(out, "null"); }
  static bool read(TextReader& r, std::monostate&) {
    int c = r.peek_ws();
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    if (c == 'n') {
      r.bump();
      return r.parse_ident("ull");
    }
    return r.invalid_type([] { return std::string("unit"); });
  }
  static bool read(TreeReader& t, const JsonValue& j, std::monostate&) {
    if (j.is_null()) return true;
    return t.fail(msg::invalid_type(describe(j), "unit"));
  }
};

// ------------------------------------------------------------------ bool

template <>
struct Codec<bool> {
  static void write(std::string& out, bool v) { put_text(out, v ? std::string_view("true") : std::string_view("false")); }
  static char* write_at(char* p, bool v) { return write_bool_at(p, v); }
  static bool read(TextReader& r, bool& out) {
    int c = r.peek_ws();
    if (c == 't') {
      r.bump();
      out = true;
      return r.parse_ident("rue");
    }
    if (c == 'f') {
      r.bump();
      out = false;
      return r.parse_ident("alse");
    }
    return not_a_boolean(r, c);
  }
  [[gnu::cold, gnu::noinline]] static bool not_a_boolean(TextReader& r, int c) {
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    return r.invalid_type([] { return std::string("a boolean"); });
  }
  static bool read(TreeReader& t, const JsonValue& j, bool& out) {
    if (j.kind() == JsonValue::Kind::Bool) {
      out = j.as_bool();
      return true;
    }
    return t.fail(msg::invalid_type(describe(j), "a boolean"));
  }
};

// ------------------------------------------------------------------ text

template <>
struct Codec<std::string> {
  static void write(std::string& out, const std::string& v) { append_string(out, v); }
  static bool read(TextReader& r, std::string& out) {
    return at_string(r, [&] { return r.read_string_into(out); });
  }
  // The string's text as TextReader::read_string gives it (valid until the
  // next string is read), failing as read does: for a text used where it
  // stands and not kept.
  static bool read_view(TextReader& r, std::string_view& out) {
    return at_string(r, [&] { return r.read_string(out); });
  }
  // `body` after the opening quotation mark; the type's failure otherwise.
  template <class Body>
  [[gnu::always_inline]] static bool at_string(TextReader& r, Body&& body) {
    const int c = r.peek_ws();
    if (c == '"') [[likely]] {
      r.bump();
      return body();
    }
    return not_a_string(r, c);
  }
  [[gnu::cold, gnu::noinline]] static bool not_a_string(TextReader& r, int c) {
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    return r.invalid_type([] { return std::string("a string"); });
  }
  static bool read(TreeReader& t, const JsonValue& j, std::string& out) {
    if (j.is_string()) {
      if (t.takes_from_tree())
        out = std::move(TreeReader::taken(j).as_string());
      else
        out = j.as_string();
      return true;
    }
    return t.fail(msg::invalid_type(describe(j), "a string"));
  }
};

// ------------------------------------------------------------------ numbers

template <class I>
constexpr const char* int_width() {
  if constexpr (std::is_same_v<I, std::uint8_t>) return "u8";
  else if constexpr (std::is_same_v<I, std::uint16_t>) return "u16";
  else if constexpr (std::is_same_v<I, std::uint32_t>) return "u32";
  else if constexpr (std::is_unsigned_v<I> && sizeof(I) == 8) return "u64";
  else if constexpr (std::is_same_v<I, std::int8_t>) return "i8";
  else if constexpr (std::is_same_v<I, std::int16_t>) return "i16";
  else if constexpr (std::is_same_v<I, std::int32_t>) return "i32";
  else return "i64";
}

// Checks an integer (magnitude and sign) against I's range.
template <class I>
bool int_from_parts(bool neg, std::uint64_t mag, I& out) {
  if constexpr (std::is_unsigned_v<I>) {
    if (neg) {
      if (mag != 0) return false;
      out = 0;
      return true;
    }
    if (mag > std::numeric_limits<I>::max()) return false;
    out = static_cast<I>(mag);
    return true;
  } else {
    using U = std::make_unsigned_t<I>;
    if (neg) {
      if (mag > static_cast<std::uint64_t>(static_cast<U>(std::numeric_limits<I>::max())) + 1) return false;
      out = static_cast<I>(-static_cast<std::int64_t>(mag - 1) - 1);
      if (mag == 0) out = 0;
      return true;
    }
    if (mag > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(mag);
    return true;
  }
}

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>>> {
  static void write(std::string& out, I v) {
    if constexpr (std::is_unsigned_v<I>)
      append_u64(out, v);
    else
      append_i64(out, v);
  }
  static char* write_at(char* p, I v) {
    if constexpr (std::is_unsigned_v<I>)
      return write_u64_at(p, v);
    else
      return write_i64_at(p, v);
  }
  // The usual integer, of at most 18 digits and in range, is read here; the
  // rest (a longer number, one out of range, a value of another kind) on
  // paths of their own, so that this one stays short.
  static bool read(TextReader& r, I& out) {
    const int c = r.peek_ws();
    if (c == '-' || (c >= '0' && c <= '9')) {
      bool neg;
      std::uint64_t mag;
      if (r.small_integer(neg, mag)) [[likely]] {
        if (int_from_parts(neg, mag, out)) [[likely]] return true;
        return out_of_range(r, neg, mag);
      }
    }
    return read_other(r, c, out);
  }
  [[gnu::cold, gnu::noinline]] static bool out_of_range(TextReader& r, bool neg, std::uint64_t mag) {
    return r.fail_here(msg::invalid_value(neg ? msg::unexpected_neg(mag) : msg::unexpected_uint(mag), int_width<I>()));
  }
  // At `c`, the byte looked at: a number small_integer does not read, or no
  // number at all.
  [[gnu::noinline]] static bool read_other(TextReader& r, int c, I& out) {
    if (c == '-' || (c >= '0' && c <= '9')) {
      Number n;
      if (!r.scan_number(n)) return false;
      switch (n.kind) {
        case Number::Kind::UInt:
          if (int_from_parts(false, n.magnitude, out)) return true;
          return r.fail_here(msg::invalid_value(msg::unexpected_uint(n.magnitude), int_width<I>()));
        case Number::Kind::NegInt:
          if (int_from_parts(true, n.magnitude, out)) return true;
          return r.fail_here(msg::invalid_value(msg::unexpected_neg(n.magnitude), int_width<I>()));
        case Number::Kind::BigInt:
          return r.fail_here(msg::invalid_value("integer `" + std::string(n.text) + "`", int_width<I>()));
        case Number::Kind::Float:
          return r.fail_here(msg::invalid_type(msg::unexpected_float(n.value), int_width<I>()));
      }
    }
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    return r.invalid_type([] { return std::string(int_width<I>()); });
  }
  static bool read(TreeReader& t, const JsonValue& j, I& out) {
    switch (j.kind()) {
      case JsonValue::Kind::UInt:
        if (int_from_parts(false, j.as_uint(), out)) return true;
        return t.fail(msg::invalid_value(describe(j), int_width<I>()));
      case JsonValue::Kind::NegInt:
        if (int_from_parts(true, j.neg_magnitude(), out)) return true;
        return t.fail(msg::invalid_value(describe(j), int_width<I>()));
      case JsonValue::Kind::BigInt: return t.fail(msg::invalid_value(describe(j), int_width<I>()));
      default: return t.fail(msg::invalid_type(describe(j), int_width<I>()));
    }
  }
};

template <>
struct Codec<double> {
  static void write(std::string& out, double v) { append_f64(out, v); }
  static char* write_at(char* p, double v) { return write_f64_at(p, v); }
  static bool read(TextReader& r, double& out) {
    int c = r.peek_ws();
    if (c == '-' || (c >= '0' && c <= '9')) {
      // A double is written with a fraction even when it is whole, so that
      // is looked for first.
      if (r.plain_fraction(out)) return true;
      bool neg;
      std::uint64_t mag;
      if (r.small_integer(neg, mag)) {
        out = neg ? -static_cast<double>(mag) : static_cast<double>(mag);
        return true;
      }
      return read_other(r, out);
    }
    return not_a_number(r, c);
  }
  [[gnu::noinline]] static bool read_other(TextReader& r, double& out) {
    Number n;
    if (!r.scan_number(n)) return false;
    out = n.to_double();
    return true;
  }
  [[gnu::cold, gnu::noinline]] static bool not_a_number(TextReader& r, int c) {
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    return r.invalid_type([] { return std::string("f64"); });
  }
  static bool read(TreeReader& t, const JsonValue& j, double& out) {
    if (j.is_number()) {
      out = j.to_double();
      return true;
    }
    return t.fail(msg::invalid_type(describe(j), "f64"));
  }
};

// ------------------------------------------------------------------ JsonValue

template <>
struct Codec<JsonValue> {
  static void write(std::string& out, const JsonValue& v) { append_value(out, v); }
  static bool read(TextReader& r, JsonValue& out) { return r.parse_value(out); }
  static bool read(TreeReader& t, const JsonValue& j, JsonValue& out) {
    if (t.takes_from_tree())
      out = std::move(TreeReader::taken(j));
    else
      out = j;
    return true;
  }
};

// ------------------------------------------------------------------ optional

template <class T>
struct Codec<std::optional<T>> {
  static void write(std::string& out, const std::optional<T>& v) {
    if (v)
      Codec<T>::write(out, *v);
    else
      put_text(out, "null");
  }
  static bool read(TextReader& r, std::optional<T>& out) {
    if (r.peek_ws() == 'n') {
      r.bump();
      out.reset();
      return r.parse_ident("ull");
    }
    out.emplace();
    return Codec<T>::read(r, *out);
  }
  static bool read(TreeReader& t, const JsonValue& j, std::optional<T>& out) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    out.emplace();
    return Codec<T>::read(t, j, *out);
  }
};

// ------------------------------------------------------------------ three states

// An optional of an optional is a member with three states: absent (not
// given, left to the record's rule), null (cleared: holding none) and a
// value (set). Unlike a plain optional, null is kept apart from absence.
template <class T>
struct Codec<std::optional<std::optional<T>>> {
  static void write(std::string& out, const std::optional<std::optional<T>>& v) {
    if (v && *v)
      Codec<T>::write(out, **v);
    else
      put_text(out, "null");
  }
  static bool read(TextReader& r, std::optional<std::optional<T>>& out) {
    if (r.peek_ws() == 'n') {
      r.bump();
      out.emplace(std::nullopt);
      return r.parse_ident("ull");
    }
    out.emplace().emplace();
    return Codec<T>::read(r, **out);
  }
  static bool read(TreeReader& t, const JsonValue& j, std::optional<std::optional<T>>& out) {
    if (j.is_null()) {
      out.emplace(std::nullopt);
      return true;
    }
    out.emplace().emplace();
    return Codec<T>::read(t, j, **out);
  }
};

// ------------------------------------------------------------------ lists

// Room reserved ahead from an untrusted element count: at most 1 MiB.
template <class T>
constexpr std::size_t capped_reserve(std::size_t count) {
  constexpr std::size_t cap = (std::size_t{1} << 20) / (sizeof(T) ? sizeof(T) : 1);
  return count < cap ? count : cap;
}

namespace detail {

// Up to N list elements built in place on the stack (a read keeps its
// nesting budget, so at most that many such blocks are live at once).
template <class T, std::size_t N>
struct HeldElements {
  HeldElements() {}
  ~HeldElements() {
    for (std::size_t i = 0; i < size; ++i) items[i].~T();
  }
  HeldElements(const HeldElements&) = delete;
  HeldElements& operator=(const HeldElements&) = delete;
  T& add() { return *::new (static_cast<void*>(&items[size++])) T(); }
  // Appends the elements to `out` in one step (its room reserved), moved.
  template <class V>
  void move_into(V& out) {
    out.insert(out.end(), std::make_move_iterator(items), std::make_move_iterator(items + size));
    for (std::size_t i = 0; i < size; ++i) items[i].~T();
    size = 0;
  }
  union {
    T items[N];
  };
  std::size_t size = 0;
};

}  // namespace detail

template <class T, class A>
struct Codec<std::vector<T, A>> {
  // How many elements are held on the stack before the list is made: up to
  // 16, in at most 4 KiB, and none for a very large element.
  static constexpr std::size_t kHeld = sizeof(T) * 16 <= 4096 ? 16 : 4096 / sizeof(T);
  // Whether a list of these is read straight into room for as many
  // elements as the last one read had: for elements of 32 bytes and more
  // (a text, a record of a few members), whose move out of the stack costs
  // about what reading a small one does. Room made before its elements lies
  // before what they hold, as a copy of the list lays it out, and such a
  // value is handed back faster than one whose lists were made after their
  // elements. A wrong guess costs one more allocation: the room is made
  // smaller, or the elements past it are held on the stack and moved in as
  // in a first read.
  static constexpr bool kGuessed = sizeof(T) >= 32;
  // The key this kind of list keeps its last length under in a reader.
  static constexpr char kKind = 0;
  static void write(std::string& out, const std::vector<T, A>& v) {
    put_char(out, '[');
    bool first = true;
    for (const auto& e : v) {
      make_room(out);
      if (!first) put_char(out, ',');
      first = false;
      Codec<T>::write(out, e);
    }
    put_char(out, ']');
  }
  static bool read(TextReader& r, std::vector<T, A>& out) {
    int c = r.peek_ws();
    if (c != '[') {
      if (c < 0) return r.fail_peek("EOF while parsing a value");
      return r.invalid_type([] { return std::string("a sequence"); });
    }
    if (!r.open()) return false;
    out.clear();
    bool first = true;
    int e = 1;
    if constexpr (kGuessed) {
      if (const std::size_t guess = r.last_list_length(&kKind); guess > 0) {
        // Straight into room for as many as the last list of this kind.
        out.reserve(guess);
        while (out.size() < guess) {
          e = r.next_element(first);
          if (e <= 0) break;
          out.emplace_back();
          if (!Codec<T>::read(r, out.back())) return r.close_array(false);
        }
        if (e < 0) return r.close_array(false);
        if (e == 0) {
          // Fewer than guessed: made its size, as a list read otherwise is.
          out.shrink_to_fit();
          r.keep_list_length(&kKind, out.size());
          return r.close_array(true);
        }
        // As many as guessed: any more are read as below.
      }
    }
    if constexpr (kHeld > 1) {
      // The first elements are read into room on the stack and then moved
      // into a list of their exact size: most lists are short, and growing
      // one element at a time costs an allocation, a move of every element
      // and a release per doubling.
      detail::HeldElements<T, kHeld> held;
      bool failed = false;
      while (held.size < kHeld) {
        e = r.next_element(first);
        if (e <= 0) break;
        if (!Codec<T>::read(r, held.add())) {
          failed = true;
          break;
        }
      }
      if (held.size > 0) {
        out.reserve(out.size() + (e > 0 && !failed ? 2 * kHeld : held.size));
        held.move_into(out);
      }
      if (failed) return r.close_array(false);
    }
    while (e > 0) {
      e = r.next_element(first);
      if (e <= 0) break;
      out.emplace_back();
      if (!Codec<T>::read(r, out.back())) return r.close_array(false);
    }
    if constexpr (kGuessed) {
      if (e == 0) r.keep_list_length(&kKind, capped_reserve<T>(out.size()));
    }
    return r.close_array(e == 0);
  }
  static bool read(TreeReader& t, const JsonValue& j, std::vector<T, A>& out) {
    if (!j.is_array()) return t.fail(msg::invalid_type(describe(j), "a sequence"));
    const auto& arr = j.as_array();
    out.clear();
    out.reserve(capped_reserve<T>(arr.size()));
    for (const auto& e : arr) {
      out.emplace_back();
      if (!Codec<T>::read(t, e, out.back())) return false;
    }
    return true;
  }
};

// ------------------------------------------------------------------ fixed arrays and pairs

namespace detail {

// Reads N positional elements from text; `expected` names the whole value.
template <class ReadAt, class Expected>
bool read_positional_text(TextReader& r, std::size_t n, ReadAt&& read_at, Expected&& expected) {
  int c = r.peek_ws();
  if (c != '[') {
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    return r.invalid_type(expected);
  }
  if (!r.open()) return false;
  bool first = true;
  bool ok = true;
  for (std::size_t i = 0; i < n && ok; ++i) {
    int e = r.next_element(first);
    if (e < 0) {
      ok = false;
    } else if (e == 0) {
      ok = r.fail_pending(msg::invalid_length(i, expected()));
    } else {
      ok = read_at(i);
    }
  }
  return r.close_array(ok);
}

template <class ReadAt, class Expected>
bool read_positional_tree(TreeReader& t, const JsonValue& j, std::size_t n, ReadAt&& read_at, Expected&& expected) {
  if (!j.is_array()) return t.fail(msg::invalid_type(describe(j), expected()));
  const auto& arr = j.as_array();
  for (std::size_t i = 0; i < n; ++i) {
    if (i >= arr.size()) return t.fail(msg::invalid_length(i, expected()));
    if (!read_at(i, arr[i])) return false;
  }
  if (arr.size() > n) return t.fail(msg::invalid_length(arr.size(), msg::elements_in_sequence(n)));
  return true;
}

}  // namespace detail

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static std::string expected() { return "an array of length " + std::to_string(N); }
  static void write(std::string& out, const std::array<T, N>& v) {
    put_char(out, '[');
    for (std::size_t i = 0; i < N; ++i) {
      if (i) put_char(out, ',');
      Codec<T>::write(out, v[i]);
    }
    put_char(out, ']');
  }
  static bool read(TextReader& r, std::array<T, N>& out) {
    return detail::read_positional_text(
        r, N, [&](std::size_t i) { return Codec<T>::read(r, out[i]); }, expected);
  }
  static bool read(TreeReader& t, const JsonValue& j, std::array<T, N>& out) {
    return detail::read_positional_tree(
        t, j, N, [&](std::size_t i, const JsonValue& e) { return Codec<T>::read(t, e, out[i]); }, expected);
  }
};

template <class A, class B>
struct Codec<std::pair<A, B>> {
  static std::string expected() { return "a tuple of size 2"; }
  static void write(std::string& out, const std::pair<A, B>& v) {
    put_char(out, '[');
    Codec<A>::write(out, v.first);
    put_char(out, ',');
    Codec<B>::write(out, v.second);
    put_char(out, ']');
  }
  static bool read(TextReader& r, std::pair<A, B>& out) {
    return detail::read_positional_text(
        r, 2,
        [&](std::size_t i) { return i == 0 ? Codec<A>::read(r, out.first) : Codec<B>::read(r, out.second); },
        expected);
  }
  static bool read(TreeReader& t, const JsonValue& j, std::pair<A, B>& out) {
    return detail::read_positional_tree(
        t, j, 2,
        [&](std::size_t i, const JsonValue& e) {
          return i == 0 ? Codec<A>::read(t, e, out.first) : Codec<B>::read(t, e, out.second);
        },
        expected);
  }
};

// ------------------------------------------------------------------ name-to-value maps

template <class V, class C, class A>
struct Codec<std::map<std::string, V, C, A>> {
  using Map = std::map<std::string, V, C, A>;
  static void write(std::string& out, const Map& m) {
    put_char(out, '{');
    bool first = true;
    for (const auto& [k, v] : m) {  // std::map orders names by bytes
      if (!first) put_char(out, ',');
      first = false;
      append_string(out, k);
      put_char(out, ':');
      Codec<V>::write(out, v);
    }
    put_char(out, '}');
  }
  static bool read(TextReader& r, Map& out) {
    int c = r.peek_ws();
    if (c != '{') {
      if (c < 0) return r.fail_peek("EOF while parsing a value");
      return r.invalid_type([] { return std::string("a map"); });
    }
    if (!r.open()) return false;
    out.clear();
    bool first = true;
    bool ok = true;
    for (;;) {
      std::string_view key;
      int k = r.next_key(first, key);
      if (k <= 0) {
        ok = k == 0;
        break;
      }
      V value{};
      std::string name(key);
      if (!r.colon() || !Codec<V>::read(r, value)) {
        ok = false;
        break;
      }
      out.insert_or_assign(std::move(name), std::move(value));
    }
    return r.close_object(ok);
  }
  static bool read(TreeReader& t, const JsonValue& j, Map& out) {
    if (!j.is_object()) return t.fail(msg::invalid_type(describe(j), "a map"));
    out.clear();
    for (const auto& m : j.as_object()) {
      V value{};
      if (!Codec<V>::read(t, m.value, value)) return false;
      out.insert_or_assign(m.key, std::move(value));
    }
    return true;
  }
};

}  // namespace dravo::json
