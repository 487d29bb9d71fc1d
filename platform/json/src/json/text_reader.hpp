#pragma once
// TextReader: the pull reader over JSON text that every typed reader drives.
// It tokenises in one pass, validates UTF-8 inside strings, keeps the nesting
// budget (127 open arrays/objects) and places each failure at the line and
// column the model's messages require.
//
// Typed readers return false on failure; the reader then holds the error.
// Errors raised by a record or choice itself ("missing field", "duplicate
// field", "invalid length", a failure inside a buffered tree) are first
// pending: the array or object that raised them closes (its bracket is
// consumed when it stands next) and the error takes that position.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "json/error.hpp"
#include "json/value.hpp"

namespace dravo::json {

namespace detail {
template <class Word>
[[gnu::always_inline]] inline bool same_word(const void* a, const void* b) {
  Word x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return x == y;
}
}  // namespace detail

// Whether the n bytes at a and at b are the same. For names and keys, which
// are short: compared in place a word at a time, the last word of a text
// that is no whole number of words overlapping the one before it (texts of
// fewer than eight bytes in two such halves).
[[gnu::always_inline]] inline bool same_short_bytes(const void* a, const void* b, std::size_t n) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  using detail::same_word;
  if (n >= 8) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
      if (!same_word<std::uint64_t>(x + i, y + i)) return false;
    return i == n || same_word<std::uint64_t>(x + n - 8, y + n - 8);
  }
  if (n >= 4) return same_word<std::uint32_t>(x, y) && same_word<std::uint32_t>(x + n - 4, y + n - 4);
  if (n >= 2) return same_word<std::uint16_t>(x, y) && same_word<std::uint16_t>(x + n - 2, y + n - 2);
  return n == 0 || x[0] == y[0];
}

// A number token as scanned.
struct Number {
  enum class Kind : std::uint8_t { UInt, NegInt, BigInt, Float };
  Kind kind;
  std::uint64_t magnitude = 0;  // UInt, NegInt
  double value = 0;             // Float
  std::string_view text;        // the token as written
  double to_double() const;     // BigInt is converted from its text
};

class TextReader {
 public:
  explicit TextReader(std::string_view text)
      : begin_(reinterpret_cast<const unsigned char*>(text.data())), p_(begin_), end_(begin_ + text.size()) {}

  // ---- looking at the input
  // Skips whitespace; the next byte, or -1 at the end. Consumes nothing else.
  [[gnu::always_inline]] int peek_ws() {
    // Compact text: no whitespace at all, in one test.
    if (p_ < end_ && *p_ > ' ') return *p_;
    return peek_ws_slow();
  }
  int peek_ws_slow() {
    while (p_ < end_) {
      unsigned char c = *p_;
      if (c == ' ' || c == '\n' || c == '\t' || c == '\r')
        ++p_;
      else
        return c;
    }
    return -1;
  }
  void bump() { ++p_; }
  std::size_t offset() const { return static_cast<std::size_t>(p_ - begin_); }

  // ---- failures (always return false)
  bool fail_here(std::string message);   // at the byte just read
  bool fail_peek(std::string message);   // at the byte looked at
  bool fail_pending(std::string message);  // placed when the enclosing value closes
  bool fail_bare(std::string message);     // never gets a position
  // Places a pending error at the current position.
  void fix_pending();
  bool failed() const { return state_ != State::None; }
  JsonError take_error() const;

  // serde-compatible "invalid type" for a value that is not of the wanted kind:
  // scalars are consumed and described, '[' '{' are described in place, and
  // a byte that starts no value gives "expected value".
  template <class Expected>
  bool invalid_type(Expected&& expected) {
    if (!describe_next()) return false;
    return fail_here(invalid_type_text(expected()));
  }
  // As invalid_type, but the value is consumed the way a visitor that rejects
  // it would: a '[' or '{' is opened and closed when it is empty.
  template <class Expected>
  bool reject_value(Expected&& expected) {
    if (!describe_and_open()) return false;
    return fail_here(invalid_type_text(expected()));
  }

  // ---- scalars (the opening byte not yet consumed unless said otherwise)
  // After the first letter was consumed: the rest of `true`, `false` or
  // `null`, compared in place when it is all there.
  [[gnu::always_inline]] bool parse_ident(const char* rest) {
    const std::size_t n = std::char_traits<char>::length(rest);
    if (static_cast<std::size_t>(end_ - p_) >= n && same_short_bytes(p_, rest, n)) [[likely]] {
      p_ += n;
      return true;
    }
    return parse_ident_slow(rest);
  }
  // After the opening quote: the string's bytes (borrowed from the input or
  // from a scratch buffer valid until the next string is read).
  bool read_string(std::string_view& out) {
    if (short_plain_string(out)) return true;
    return string_body<StringUse::View>(&out, nullptr);
  }
  // After the opening quote: the string's text into `into`, in place of what
  // it held; a long escaped text is decoded straight into it, not copied
  // again. On failure `into` may hold part of a long text.
  bool read_string_into(std::string& into) {
    if (std::string_view s; short_plain_string(s)) {
      into.assign(s);
      return true;
    }
    if (short_escaped_string(into)) return true;
    return string_body<StringUse::Keep>(nullptr, &into);
  }
  bool skip_string();
  // At '-' or a digit. Without the range check only the grammar is checked
  // (a skipped number may be too large for a double); the value is then not
  // computed.
  bool scan_number(Number& n, bool check_range = true);
  // At '-' or a digit: a whole number of at most 18 digits, neither minus
  // zero nor followed by a fraction or an exponent, read in one step (the
  // reader after it). False, with nothing consumed, for any other number:
  // scan_number reads those.
  [[gnu::always_inline]] bool small_integer(bool& neg, std::uint64_t& mag) {
    const unsigned char* p = p_;
    neg = *p == '-';
    if (neg) ++p;
    // Most numbers are shorter than eight digits and eight bytes remain:
    // they are read in one step, with the byte after them.
    if (std::uint64_t w; end_ - p >= 8) [[likely]] {
      const int k = leading_digits(p, w);
      if (k > 0 && k < 8) {
        const unsigned char c = p[k];  // no digit
        if (c == '.' || c == 'e' || c == 'E') return false;
        if (*p == '0' && (k > 1 || neg)) return false;  // a leading zero, or minus zero
        p_ = p + k;
        mag = w;
        return true;
      }
    }
    return small_integer_rest(p, neg, mag);
  }
  // At '-' or a digit: a number with a fraction and no exponent, read in
  // one step into the double scan_number would give (the reader after it).
  // False, with nothing consumed, for any other number and for one that
  // scan_number would refuse: it reads those.
  bool plain_fraction(double& out);
  // Any value, skipped without recursion and without a depth limit.
  bool skip_value();
  // Any value into a tree (nesting counted).
  bool parse_value(JsonValue& out);
  // How parse_value classes numbers. By default integers stay as written
  // (minus zero, negatives below -2^63 and integers past 64 bits included).
  // A request's tree holds an integer node only for a whole number from
  // -2^63 to 2^64 - 1 other than minus zero; every other number is a
  // floating-point node.
  void set_request_numbers(bool on) { request_numbers_ = on; }
  // For reading a request's member straight from its text, where the same
  // result is wanted as from the request's tree: every number is then
  // classed as in that tree, and a skipped value is checked as parsing it
  // into the tree would check it (numbers in range, nesting within the
  // budget). What the tree would refuse this reader refuses too, but not
  // always with the tree's message or position.
  void set_reading_as_tree(bool on) { reading_as_tree_ = on; }

  // ---- arrays and objects
  // At '[' or '{': uses one unit of the nesting budget and consumes it.
  bool open() {
    if (--depth_left_ == 0) [[unlikely]] return too_deep();
    ++p_;
    return true;
  }
  // Returns 1 when an element follows (reader at its first byte), 0 at ']'
  // (not consumed), -1 on failure.
  int next_element(bool& first) {
    // Text as written compactly: a comma and the element right after it.
    if (!first && end_ - p_ >= 2 && *p_ == ',' && !ends_or_spaces(p_[1], ']')) {
      ++p_;
      return 1;
    }
    if (first && p_ < end_ && !ends_or_spaces(*p_, ']')) {
      first = false;
      return 1;
    }
    // The end of the list right after its last element.
    if (p_ < end_ && *p_ == ']') return 0;
    return next_element_slow(first);
  }
  // Returns 1 with the key read, 0 at '}' (not consumed), -1 on failure.
  int next_key(bool& first, std::string_view& key) {
    if (end_ - p_ >= 2) {
      if (!first && p_[0] == ',' && p_[1] == '"') {
        p_ += 2;
        return read_string(key) ? 1 : -1;
      }
      if (first && p_[0] == '"') {
        first = false;
        ++p_;
        return read_string(key) ? 1 : -1;
      }
    }
    // The end of the object right after its last member.
    if (p_ < end_ && *p_ == '}') return 0;
    return next_key_slow(first, key);
  }
  // True, with the key consumed (the colon that follows it next), when the
  // next key is `name` written plainly and compactly (`"name":`, after a
  // comma unless it is the first); false, with nothing consumed, otherwise. `name` holds
  // no quotation mark, backslash or control byte, so the key read in full
  // would be the same text.
  [[gnu::always_inline]] bool key_follows(bool& first, std::string_view name) {
    const unsigned char* p = p_;
    if (!first) {
      if (p == end_ || *p != ',') return false;
      ++p;
    }
    const std::size_t n = name.size();
    if (static_cast<std::size_t>(end_ - p) < n + 3 || p[0] != '"' || p[n + 1] != '"' || p[n + 2] != ':')
      return false;
    if (!same_short_bytes(p + 1, name.data(), n)) return false;
    p_ = p + name.size() + 2;
    first = false;
    return true;
  }
  // As key_follows, with the colon consumed too.
  [[gnu::always_inline]] bool member_follows(bool& first, std::string_view name) {
    if (!key_follows(first, name)) return false;
    ++p_;
    return true;
  }
  // True, with it consumed, when the next value is a string whose text is
  // `text` written plainly (its opening quotation mark next); false, with
  // nothing consumed, otherwise. `text` holds no quotation mark, backslash
  // or control byte, so the string read in full would be the same text.
  [[gnu::always_inline]] bool plain_string_follows(std::string_view text) {
    const std::size_t n = text.size();
    if (static_cast<std::size_t>(end_ - p_) < n + 2 || p_[0] != '"' || p_[n + 1] != '"') return false;
    if (!same_short_bytes(p_ + 1, text.data(), n)) return false;
    p_ += n + 2;
    return true;
  }
  // Whether '}' is the next byte (nothing skipped).
  bool object_ends_next() const { return p_ < end_ && *p_ == '}'; }
  bool colon() {
    if (p_ < end_ && *p_ == ':') {
      ++p_;
      return true;
    }
    return colon_slow();
  }
  // Ends an array or object whose reader returned `ok`; gives back the unit.
  bool close_array(bool ok) {
    if (ok && p_ < end_ && *p_ == ']') {
      ++depth_left_;
      ++p_;
      return true;
    }
    return close_array_slow(ok);
  }
  bool close_object(bool ok) {
    if (ok && p_ < end_ && *p_ == '}') {
      ++depth_left_;
      ++p_;
      return true;
    }
    return close_object_slow(ok);
  }
  // After the top-level value: only whitespace may follow.
  bool finish();

  // ---- list lengths seen
  // Lists of one kind in one text tend to be of one length (two runs to a
  // paragraph, twelve shapes to a slide). A list reader keeps the length of
  // the last list of its kind here, under a key of its own, and reads the
  // next straight into room for that many. Zero when none was kept (or
  // another kind's length took the slot).
  std::size_t last_list_length(const void* kind) const {
    const ListLength& s = list_lengths_[list_slot(kind)];
    return s.kind == kind ? s.length : 0;
  }
  void keep_list_length(const void* kind, std::size_t length) { list_lengths_[list_slot(kind)] = {kind, length}; }

 private:
  enum class State : std::uint8_t { None, Pending, Positioned, Bare };
  static bool ends_or_spaces(unsigned char c, unsigned char close) {
    return c == close || c == ' ' || c == '\n' || c == '\t' || c == '\r';
  }
  [[gnu::cold, gnu::noinline]] bool too_deep();
  bool small_integer_rest(const unsigned char* p, bool neg, std::uint64_t& mag);
  bool parse_ident_slow(const char* rest);
  bool short_escaped_string(std::string& into);
  int next_element_slow(bool& first);
  int next_key_slow(bool& first, std::string_view& key);
  bool colon_slow();
  bool close_array_slow(bool ok);
  bool close_object_slow(bool ok);
  bool describe_next();
  bool describe_and_open();
  bool read_escape(std::string& into);
  bool validate_utf8_at();
  // What a string's body is read for: skipped, seen (a view of the input or
  // of the scratch buffer) or kept (decoded into the caller's string).
  enum class StringUse : std::uint8_t { Skip, View, Keep };
  template <StringUse Use>
  bool string_body(std::string_view* out, std::string* into);
  // Most strings are short and plain: when the end of this one is in the
  // next 16 bytes with nothing to decode or check before it, its bytes and
  // true (the reader after the closing quote); false, with nothing consumed,
  // otherwise.
  [[gnu::always_inline]] bool short_plain_string(std::string_view& out) {
#if defined(__SSE2__)
    if (end_ - p_ >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
      // Signed, a byte below 0x20 is a control byte or one of 0x80..0xFF.
      const __m128i special = _mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
          _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
      if (const int m = _mm_movemask_epi8(special); m != 0) {
        const int at = std::countr_zero(static_cast<unsigned>(m));
        if (p_[at] == '"') {
          out = std::string_view(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(at));
          p_ += at + 1;
          return true;
        }
      }
    }
#endif
    (void)out;
    return false;
  }
  static constexpr std::uint64_t kPow10Int[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  // How many of the eight bytes at `p` (all inside the text) are digits
  // before the first that is not (0 to 8), with the value those digits make.
  [[gnu::always_inline]] static int leading_digits(const unsigned char* p, std::uint64_t& value) {
    if constexpr (std::endian::native == std::endian::little) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      // Zero in each byte that is a digit. A carry or borrow from a byte
      // runs only into the bytes after it, which the first non-digit ends.
      const std::uint64_t other =
          ((w & 0xF0F0F0F0F0F0F0F0ull) | (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ^
          0x3333333333333333ull;
      const int k = other == 0 ? 8 : std::countr_zero(other) >> 3;
      if (k == 0) {
        value = 0;
        return 0;
      }
      // The k digits moved to the end of the word, behind leading zeros.
      w = (w - 0x3030303030303030ull) << (8 * (8 - k));
      w = w * 10 + (w >> 8);
      value = (((w & 0x000000FF000000FFull) * 0x000F424000000064ull) +
               (((w >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >>
              32;
      return k;
    } else {
      std::uint64_t m = 0;
      int k = 0;
      while (k < 8 && static_cast<unsigned>(p[k] - '0') <= 9) m = m * 10 + static_cast<unsigned>(p[k++] - '0');
      value = m;
      return k;
    }
  }

  struct ListLength {
    const void* kind = nullptr;
    std::size_t length = 0;
  };
  static constexpr std::size_t kListLengthSlots = 32;
  static std::size_t list_slot(const void* kind) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(kind) * 0x9E3779B97F4A7C15ull) >> 59) %
           kListLengthSlots;
  }
  bool finish_number(Number& n, const unsigned char* start, bool neg, bool is_float, bool big, bool check_range);
  std::string invalid_type_text(const std::string& expected) {
    return "invalid type: " + described_ + ", expected " + expected;
  }

  const unsigned char* begin_;
  const unsigned char* p_;
  const unsigned char* end_;
  int depth_left_ = 128;
  bool request_numbers_ = false;
  bool reading_as_tree_ = false;
  std::string scratch_;
  std::string described_;
  std::string skip_stack_;
  std::string message_;
  std::size_t error_index_ = 0;
  State state_ = State::None;
  ListLength list_lengths_[kListLengthSlots];
};

}  // namespace dravo::json
