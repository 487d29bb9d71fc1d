#include "json/text_reader.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/memory.hpp"
#include "base/utf8.hpp"
#include "json/messages.hpp"

namespace dravo::json {
namespace {

inline bool is_digit(int c) { return c >= '0' && c <= '9'; }

inline int hex_val(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void push_utf8(std::string& s, std::uint32_t cp) {
  if (cp < 0x80) {
    s.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    s.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

#if !defined(__SSE2__)
// The high bit of each byte of the word that is special in a string (a
// quotation mark, a backslash, a control byte or a non-ASCII byte). A borrow
// only runs towards higher bytes, so on a little-endian machine the lowest
// bit set marks the first special byte exactly.
inline std::uint64_t special_bytes(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t high = 0x8080808080808080ull;
  std::uint64_t q = w ^ (ones * '"');
  std::uint64_t b = w ^ (ones * '\\');
  std::uint64_t t = ((q - ones) & ~q) | ((b - ones) & ~b) | (w - ones * 0x20) | w;
  return t & high;
}
#endif

// Steps over the ordinary bytes of a string (neither a quotation mark, a
// backslash, a control byte nor a non-ASCII byte) while a whole block
// remains; stops at the first special byte or before the last few bytes.
[[gnu::always_inline]] inline const unsigned char* skip_plain(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i space = _mm_set1_epi8(0x20);
  // Signed, a byte below 0x20 is a control byte or one of 0x80..0xFF.
  auto special = [&](const unsigned char* at) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                        _mm_cmplt_epi8(v, space));
  };
  // Most strings are short: their end is looked for in the first block.
  if (end - p >= 16) {
    if (int m = _mm_movemask_epi8(special(p)); m != 0) return p + std::countr_zero(static_cast<unsigned>(m));
    p += 16;
  }
  while (end - p >= 64) {
    __m128i any = _mm_or_si128(_mm_or_si128(special(p), special(p + 16)),
                               _mm_or_si128(special(p + 32), special(p + 48)));
    if (_mm_movemask_epi8(any) != 0) break;
    p += 64;
  }
  while (end - p >= 16) {
    if (int m = _mm_movemask_epi8(special(p)); m != 0) return p + std::countr_zero(static_cast<unsigned>(m));
    p += 16;
  }
#else
  while (end - p >= 8) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    if (std::uint64_t found = special_bytes(w)) {
      if constexpr (std::endian::native == std::endian::little) p += std::countr_zero(found) >> 3;
      break;
    }
    p += 8;
  }
#endif
  return p;
}

// A float token whose significant digits make an integer below 2^53 and
// whose decimal point and exponent scale it by at most 10^22 either way:
// the integer and the power are both doubles exactly, so one multiplication
// or division rounds once and gives what from_chars gives. False (out
// untouched) for any other token. The token follows the grammar.
bool exact_double(std::string_view text, double& out) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const char* p = text.data();
  const char* end = p + text.size();
  const bool neg = *p == '-';
  if (neg) ++p;
  std::uint64_t m = 0;
  int digits = 0;  // significant digits taken into m
  int scale = 0;   // m's power of ten
  for (; p < end && is_digit(*p); ++p) {
    if (m == 0 && *p == '0') continue;
    if (++digits > 19) return false;
    m = m * 10 + static_cast<unsigned>(*p - '0');
  }
  if (p < end && *p == '.') {
    for (++p; p < end && is_digit(*p); ++p) {
      --scale;
      if (m == 0 && *p == '0') continue;
      if (++digits > 19) return false;
      m = m * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  if (p < end) {  // the exponent
    ++p;
    bool eneg = false;
    if (*p == '+' || *p == '-') eneg = *p++ == '-';
    int e = 0;
    for (; p < end; ++p) {
      if (e > 10000) return false;
      e = e * 10 + (*p - '0');
    }
    scale += eneg ? -e : e;
  }
  if (m > (std::uint64_t{1} << 53)) return false;
  double d = static_cast<double>(m);
  if (m == 0)
    d = 0;
  else if (scale >= 0 && scale <= 22)
    d *= kPow10[scale];
  else if (scale < 0 && scale >= -22)
    d /= kPow10[-scale];
  else
    return false;
  out = neg ? -d : d;
  return true;
}

// Parses a float token; numbers too small for a double read as zero (or
// the nearest subnormal), numbers too large fail.
bool token_to_double(std::string_view text, double& out) {
  if (exact_double(text, out)) return true;
  const char* first = text.data();
  const char* last = first + text.size();
  auto r = std::from_chars(first, last, out);
  if (r.ec == std::errc()) return true;
  // Out of range: decide between overflow and underflow from the decimal
  // exponent of the first significant digit.
  bool neg = *first == '-';
  const char* p = first + (neg ? 1 : 0);
  long long lead = 0;  // decimal exponent of the first significant digit
  bool seen_sig = false;
  long long int_digits = 0, zeros_after_point = 0;
  while (p < last && is_digit(*p)) {
    if (*p != '0' || seen_sig) {
      seen_sig = true;
      ++int_digits;
    }
    ++p;
  }
  if (p < last && *p == '.') {
    ++p;
    while (p < last && is_digit(*p)) {
      if (!seen_sig) {
        if (*p == '0')
          ++zeros_after_point;
        else
          seen_sig = true;
      }
      ++p;
    }
  }
  long long exp = 0;
  if (p < last && (*p == 'e' || *p == 'E')) {
    ++p;
    bool eneg = false;
    if (*p == '+' || *p == '-') eneg = *p++ == '-';
    while (p < last && is_digit(*p)) {
      if (exp < 1000000000LL) exp = exp * 10 + (*p - '0');
      ++p;
    }
    if (eneg) exp = -exp;
  }
  lead = int_digits > 0 ? int_digits + exp : exp - zeros_after_point;
  if (lead > 0) return false;
  out = neg ? -0.0 : 0.0;
  return true;
}

// A text of the tree: one copy of the bytes read. A large one (a file's
// base64) gets a block of whole huge pages first, so that its fresh memory
// is not touched page by page.
// Room for `size` bytes in `out`, in whole huge pages when that is large.
void reserve_text(std::string& out, std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  constexpr std::size_t kOverhead = 32;  // the block's header and the terminator
  if (size < kHugePageWorthwhile) {
    out.reserve(size);
    return;
  }
  out.reserve((size + kOverhead + kHugePage - 1) / kHugePage * kHugePage - kOverhead);
  advise_huge_pages_outward(out.data(), out.capacity() + 1);
}

std::string tree_text(std::string_view s) {
  std::string out;
  reserve_text(out, s.size());
  out.assign(s);
  return out;
}

// Where the string that goes on at `p` (inside it, at an escape) ends: the
// first quotation mark not escaped, or `end` when there is none. Unescaping
// never lengthens a text, so the bytes up to it bound what it decodes to.
const unsigned char* closing_quote(const unsigned char* p, const unsigned char* end) {
  for (;;) {
    const void* q = std::memchr(p, '"', static_cast<std::size_t>(end - p));
    if (q == nullptr) return end;
    const unsigned char* at = static_cast<const unsigned char*>(q);
    std::size_t backslashes = 0;
    for (const unsigned char* b = at; b > p && b[-1] == '\\'; --b) ++backslashes;
    if (backslashes % 2 == 0) return at;
    p = at + 1;
  }
}

// Escaped strings longer than this have their room made once, before
// unescaping, rather than growing as they are read.
constexpr std::size_t kLongEscapedString = std::size_t{1} << 20;
// How much of an escaped string is decoded before its end is looked for:
// most strings are far shorter, and the few bytes of a long one decoded
// before its room is made cost nothing to copy once.
constexpr std::size_t kEscapedBeforeLooking = 4096;

// `s` as the text of `into`, in room of its own size: a string too small
// for it is made anew (assigning would round its room up to twice what it
// held).
inline void keep_text(std::string& into, std::string_view s) {
  if (s.size() <= into.capacity())
    into.assign(s);
  else
    into = std::string(s);
}

// The byte each escape of one letter stands for (0 for the others).
constexpr auto kSimpleEscape = [] {
  std::array<char, 256> t{};
  t['"'] = '"';
  t['\\'] = '\\';
  t['/'] = '/';
  t['b'] = '\b';
  t['f'] = '\f';
  t['n'] = '\n';
  t['r'] = '\r';
  t['t'] = '\t';
  return t;
}();

// At a byte >= 0x80 with at least three bytes left: the length of the
// two- or three-byte sequence there when it is plainly valid (a lead byte
// that admits every continuation byte, followed by continuation bytes),
// else 0. Anything else is left to the full check.
[[gnu::always_inline]] inline int plain_utf8_length(const unsigned char* p) {
  const unsigned char c = p[0];
  const bool tail1 = (p[1] & 0xC0) == 0x80;
  if (c >= 0xC2 && c <= 0xDF) return tail1 ? 2 : 0;
  if (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && tail1 && (p[2] & 0xC0) == 0x80) return 3;
  return 0;
}

}  // namespace

double Number::to_double() const {
  switch (kind) {
    case Kind::UInt: return static_cast<double>(magnitude);
    case Kind::NegInt: return -static_cast<double>(magnitude);
    case Kind::Float: return value;
    case Kind::BigInt: {
      double d = 0;
      token_to_double(text, d);
      return d;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- failures

bool TextReader::fail_here(std::string message) {
  message_ = std::move(message);
  error_index_ = offset();
  state_ = State::Positioned;
  return false;
}

bool TextReader::fail_peek(std::string message) {
  message_ = std::move(message);
  error_index_ = p_ < end_ ? offset() + 1 : offset();
  state_ = State::Positioned;
  return false;
}

bool TextReader::fail_pending(std::string message) {
  message_ = std::move(message);
  state_ = State::Pending;
  return false;
}

bool TextReader::fail_bare(std::string message) {
  message_ = std::move(message);
  state_ = State::Bare;
  return false;
}

void TextReader::fix_pending() {
  if (state_ != State::Pending) return;
  error_index_ = offset();
  state_ = State::Positioned;
}

JsonError TextReader::take_error() const {
  JsonError e;
  e.message = message_;
  if (state_ == State::Positioned || state_ == State::Pending) {
    std::size_t idx = state_ == State::Pending ? offset() : error_index_;
    std::uint32_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < idx; ++i)
      if (begin_[i] == '\n') {
        ++line;
        line_start = i + 1;
      }
    e.has_position = true;
    e.line = line;
    e.column = static_cast<std::uint32_t>(idx - line_start);
  }
  return e;
}

bool TextReader::describe_next() {
  int c = peek_ws();
  switch (c) {
    case 'n':
      bump();
      if (!parse_ident("ull")) return false;
      described_ = "null";
      return true;
    case 't':
      bump();
      if (!parse_ident("rue")) return false;
      described_ = "boolean `true`";
      return true;
    case 'f':
      bump();
      if (!parse_ident("alse")) return false;
      described_ = "boolean `false`";
      return true;
    case '"': {
      bump();
      std::string_view s;
      if (!read_string(s)) return false;
      described_ = msg::unexpected_string(s);
      return true;
    }
    case '[': described_ = "sequence"; return true;
    case '{': described_ = "map"; return true;
    default:
      if (c == '-' || is_digit(c)) {
        Number n;
        if (!scan_number(n)) return false;
        switch (n.kind) {
          case Number::Kind::UInt: described_ = msg::unexpected_uint(n.magnitude); break;
          case Number::Kind::NegInt: described_ = msg::unexpected_neg(n.magnitude); break;
          case Number::Kind::BigInt: described_ = "integer `" + std::string(n.text) + "`"; break;
          case Number::Kind::Float: described_ = msg::unexpected_float(n.value); break;
        }
        return true;
      }
      if (c < 0) return fail_peek("EOF while parsing a value");
      return fail_peek("expected value");
  }
}

bool TextReader::describe_and_open() {
  if (!describe_next()) return false;
  int c = peek_ws();
  if (described_ == "sequence" && c == '[') {
    if (!open()) return false;
    int d = peek_ws();
    if (d == ']') {
      bump();
    } else if (d == ',') {
      bump();
      peek_ws();
    }
  } else if (described_ == "map" && c == '{') {
    if (!open()) return false;
    if (peek_ws() == '}') bump();
  }
  return true;
}

// ---------------------------------------------------------------- scalars

bool TextReader::parse_ident_slow(const char* rest) {
  for (; *rest; ++rest) {
    if (p_ == end_) return fail_here("EOF while parsing a value");
    unsigned char c = *p_++;
    if (c != static_cast<unsigned char>(*rest)) return fail_here("expected ident");
  }
  return true;
}

bool TextReader::read_escape(std::string& into) {
  if (p_ == end_) return fail_here("EOF while parsing a string");
  unsigned char c = *p_++;
  if (const char d = kSimpleEscape[c]; d != 0) {
    into.push_back(d);
    return true;
  }
  if (c != 'u') return fail_here("invalid escape");
  auto hex4 = [&](std::uint32_t& v) {
    if (end_ - p_ < 4) {
      p_ = end_;
      return fail_here("EOF while parsing a string");
    }
    v = 0;
    for (int i = 0; i < 4; ++i) {
      int h = hex_val(*p_++);
      if (h < 0) return fail_here("invalid escape");
      v = (v << 4) | static_cast<std::uint32_t>(h);
    }
    return true;
  };
  std::uint32_t n = 0;
  if (!hex4(n)) return false;
  if (n >= 0xDC00 && n <= 0xDFFF) return fail_here("lone leading surrogate in hex escape");
  if (n < 0xD800 || n > 0xDBFF) {
    push_utf8(into, n);
    return true;
  }
  // A leading surrogate stands for nothing unless a trailing one follows in
  // a second escape: anything else there leaves it alone.
  if (p_ == end_) return fail_here("EOF while parsing a string");
  if (*p_++ != '\\') return fail_here("lone leading surrogate in hex escape");
  if (p_ == end_) return fail_here("EOF while parsing a string");
  if (*p_++ != 'u') return fail_here("lone leading surrogate in hex escape");
  std::uint32_t n2 = 0;
  if (!hex4(n2)) return false;
  if (n2 < 0xDC00 || n2 > 0xDFFF) return fail_here("lone leading surrogate in hex escape");
  push_utf8(into, (((n - 0xD800) << 10) | (n2 - 0xDC00)) + 0x10000);
  return true;
}

// At a byte >= 0x80: checks one UTF-8 sequence and steps over it. A failure
// stands past a byte that starts no sequence, at the end when the text stops
// inside one, past the first byte of it that is no continuation byte, or
// else past the whole sequence (an overlong form, a surrogate, a value
// beyond U+10FFFF).
bool TextReader::validate_utf8_at() {
  const Utf8Char u = decode_utf8(
      std::string_view(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(end_ - p_)), 0);
  if (u.valid) [[likely]] {
    p_ += u.length;
    return true;
  }
  const std::size_t len = utf8_sequence_length(*p_);
  if (len == 0) {
    ++p_;
    return fail_here("invalid unicode code point");
  }
  for (std::size_t i = 1; i < len; ++i) {
    if (p_ + i >= end_) {
      p_ = end_;
      return fail_here("EOF while parsing a string");
    }
    if ((p_[i] & 0xC0) != 0x80) {
      p_ += i + 1;
      return fail_here("invalid unicode code point");
    }
  }
  p_ += len;
  return fail_here("invalid unicode code point");
}

template <TextReader::StringUse Use>
bool TextReader::string_body(std::string_view* out, std::string* into) {
  constexpr bool store = Use != StringUse::Skip;
  // Where decoded text goes once an escape is met: the scratch buffer, or
  // for a long text that is kept, the caller's string itself.
  std::string* buf = &scratch_;
  const unsigned char* start = p_;
  bool copied = false;
  bool looked = false;  // whether the end of a long escaped text was looked for
  if constexpr (store) scratch_.clear();
  for (;;) {
    p_ = skip_plain(p_, end_);
    while (p_ < end_) {
      unsigned char c = *p_;
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
      ++p_;
    }
    if (p_ == end_) return fail_here("EOF while parsing a string");
    unsigned char c = *p_;
    if (c == '"') {
      const std::string_view rest(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
      if constexpr (Use == StringUse::View) {
        if (copied) {
          buf->append(rest);
          *out = *buf;
        } else {
          *out = rest;
        }
      } else if constexpr (Use == StringUse::Keep) {
        if (!copied) {
          keep_text(*into, rest);
        } else {
          buf->append(rest);
          if (buf != into) keep_text(*into, *buf);
        }
      }
      ++p_;
      return true;
    }
    if (c == '\\') {
      if constexpr (store) {
        buf->append(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
        copied = true;
        if (!looked && buf->size() >= kEscapedBeforeLooking) {
          // The rest may be long (a whole document escaped into one string):
          // its room at once, instead of a growing buffer copied again and
          // again; a text that is kept is decoded where it is kept.
          looked = true;
          const std::size_t bound = buf->size() + static_cast<std::size_t>(closing_quote(p_, end_) - p_);
          if (bound > kLongEscapedString) {
            std::string* room = buf;
            if constexpr (Use == StringUse::Keep) room = into;
            if (room->capacity() < bound) {
              std::string made;
              reserve_text(made, bound);
              made.append(*buf);
              room->swap(made);
            } else if (room != buf) {
              room->assign(*buf);
            }
            buf = room;
          }
        }
        ++p_;
        if (const char d = p_ < end_ ? kSimpleEscape[*p_] : 0; d != 0) {
          buf->push_back(d);
          ++p_;
        } else if (!read_escape(*buf)) {
          return false;
        }
      } else {
        ++p_;
        if (p_ < end_ && kSimpleEscape[*p_] != 0) {
          ++p_;
        } else if (std::string sink; !read_escape(sink)) {
          return false;
        }
      }
      start = p_;
      continue;
    }
    if (c < 0x20) {
      ++p_;
      return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    }
    if (end_ - p_ >= 3) {
      if (const int n = plain_utf8_length(p_); n != 0) {
        p_ += n;
        continue;
      }
    }
    if (!validate_utf8_at()) return false;
  }
}

// After the opening quote: a kept text of a few hundred bytes at most, with
// no escape but those of one letter, no control byte, and the text going on
// for a whole block past each step, decoded into a buffer of its own in one
// pass and kept (true, the reader after it). False, with nothing consumed
// and `into` as it was, for any other: string_body reads those, and gives
// the failures their messages and places. An escape of one letter stands
// for one byte below 0x80, as the backslash before it is, so the decoded
// text is valid UTF-8 exactly when the bytes as written are.
bool TextReader::short_escaped_string(std::string& into) {
#if defined(__SSE2__)
  constexpr std::size_t kMax = 512;
  alignas(16) unsigned char buf[kMax + 32];
  const unsigned char* p = p_;
  std::size_t n = 0;
  int high = 0;  // whether a byte >= 0x80 was taken
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i below_space = _mm_set1_epi8(0x1F);
  for (;;) {
    if (end_ - p < 16 || n > kMax) return false;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + n), v);
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, below_space), v);
    const unsigned special = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), control)));
    const unsigned upper = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (special == 0) {
      high |= static_cast<int>(upper);
      p += 16;
      n += 16;
      continue;
    }
    const int at = std::countr_zero(special);
    high |= static_cast<int>(upper & ((1u << at) - 1));
    n += static_cast<std::size_t>(at);
    p += at;
    if (*p == '"') break;
    if (*p != '\\' || end_ - p < 2) return false;  // a control byte, or the text's end
    const char d = kSimpleEscape[p[1]];
    if (d == 0) return false;
    buf[n++] = static_cast<unsigned char>(d);
    p += 2;
  }
  if (n > kMax) return false;
  if (high != 0 && !is_valid_utf8(std::string_view(reinterpret_cast<const char*>(buf), n))) return false;
  keep_text(into, std::string_view(reinterpret_cast<const char*>(buf), n));
  p_ = p + 1;
  return true;
#else
  (void)into;
  return false;
#endif
}

// Called from read_string and read_string_into, which are inline.
template bool TextReader::string_body<TextReader::StringUse::View>(std::string_view* out, std::string* into);
template bool TextReader::string_body<TextReader::StringUse::Keep>(std::string_view* out, std::string* into);
bool TextReader::skip_string() { return string_body<StringUse::Skip>(nullptr, nullptr); }

bool TextReader::scan_number(Number& n, bool check_range) {
  const unsigned char* start = p_;
  bool neg = false;
  if (*p_ == '-') {
    neg = true;
    ++p_;
  }
  if (p_ == end_) return fail_here("EOF while parsing a value");
  unsigned char c = *p_++;
  std::uint64_t mag = 0;
  bool big = false;
  if (c == '0') {
    if (p_ < end_ && is_digit(*p_)) return fail_peek("invalid number");
  } else if (c >= '1' && c <= '9') {
    mag = c - '0';
    // Nineteen digits always fit in 64 bits; only from the twentieth on
    // can the magnitude overflow.
    const unsigned char* unchecked_end = end_ - p_ > 18 ? p_ + 18 : end_;
    while (p_ < unchecked_end && is_digit(*p_)) mag = mag * 10 + static_cast<unsigned>(*p_++ - '0');
    while (p_ < end_ && is_digit(*p_)) {
      unsigned d = *p_ - '0';
      if (!big) {
        if (mag > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
          big = true;
        else
          mag = mag * 10 + d;
      }
      ++p_;
    }
  } else {
    return fail_here("invalid number");
  }
  bool is_float = false;
  if (p_ < end_ && *p_ == '.') {
    is_float = true;
    ++p_;
    if (p_ == end_) return fail_peek("EOF while parsing a value");
    if (!is_digit(*p_)) return fail_peek("invalid number");
    while (p_ < end_ && is_digit(*p_)) ++p_;
  }
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    is_float = true;
    ++p_;
    if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ == end_) return fail_here("EOF while parsing a value");
    if (!is_digit(*p_++)) return fail_here("invalid number");
    while (p_ < end_ && is_digit(*p_)) ++p_;
  }
  n.magnitude = mag;
  return finish_number(n, start, neg, is_float, big, check_range);
}

// small_integer for a number of eight digits or more, or near the end of
// the text; `p` is at its first digit (past the sign).
bool TextReader::small_integer_rest(const unsigned char* p, bool neg, std::uint64_t& mag) {
  if (p == end_) return false;
  std::uint64_t m = static_cast<unsigned>(*p - '0');
  if (m > 9) return false;
  ++p;
  if (m != 0) {
    std::ptrdiff_t room = 17;  // digits that may still follow
    // Up to eight more digits at once when eight bytes remain.
    if (std::uint64_t w; end_ - p >= 8) {
      const int k = leading_digits(p, w);
      m = m * kPow10Int[k] + w;
      p += k;
      room -= k;
      if (k < 8) room = 0;  // a byte that is no digit is next
    }
    const unsigned char* limit = end_ - p > room ? p + room : end_;
    while (p < limit && static_cast<unsigned>(*p - '0') <= 9) m = m * 10 + static_cast<unsigned>(*p++ - '0');
  } else if (neg) {
    return false;
  }
  if (p < end_) {
    const unsigned char c = *p;
    if (static_cast<unsigned>(c - '0') <= 9 || c == '.' || c == 'e' || c == 'E') return false;
  }
  p_ = p;
  mag = m;
  return true;
}

bool TextReader::plain_fraction(double& out) {
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const unsigned char* p = p_;
  const bool neg = *p == '-';
  if (neg) ++p;
  if (p == end_ || !is_digit(*p)) return false;
  std::uint64_t m = 0;
  int digits = 0;  // significant digits taken into m (at most 19 fit)
  // Up to eight digits at a step while all eight would still fit among the
  // nineteen taken (m is not zero there, so no leading zero is being passed
  // over) and eight bytes remain; a step that meets what follows the digits
  // is the last.
  auto steps = [&] {
    int taken = 0;
    std::uint64_t w;
    while (digits <= 11 && end_ - p >= 8) {
      const int k = leading_digits(p, w);
      m = m * kPow10Int[k] + w;
      digits += k;
      taken += k;
      p += k;
      if (k < 8) break;
    }
    return taken;
  };
  if (*p == '0') {
    ++p;
  } else {
    m = static_cast<unsigned>(*p++ - '0');
    digits = 1;
    steps();
    for (; p < end_ && is_digit(*p); ++p) {
      if (++digits <= 19) m = m * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  if (p == end_ || *p != '.') return false;
  ++p;
  if (p == end_ || !is_digit(*p)) return false;
  int scale = 0;
  if (m != 0) scale += steps();
  for (; p < end_ && is_digit(*p); ++p) {
    ++scale;
    if (m == 0 && *p == '0') continue;
    if (++digits <= 19) m = m * 10 + static_cast<unsigned>(*p - '0');
  }
  if (p < end_ && (*p == 'e' || *p == 'E' || *p == '.')) return false;
  double d;
  if (digits <= 19 && m <= (std::uint64_t{1} << 53) && scale <= 22) {
    // Both exact as doubles: one division rounds once.
    d = m == 0 ? 0.0 : static_cast<double>(m) / kPow10[scale];
    if (neg) d = -d;
  } else {
    const auto r = std::from_chars(reinterpret_cast<const char*>(p_), reinterpret_cast<const char*>(p), d);
    if (r.ec != std::errc() || r.ptr != reinterpret_cast<const char*>(p)) return false;
  }
  out = d;
  p_ = p;
  return true;
}

bool TextReader::finish_number(Number& n, const unsigned char* start, bool neg, bool is_float, bool big,
                               bool check_range) {
  n.text = std::string_view(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
  if (reading_as_tree_ && !is_float && (big || (neg && (n.magnitude == 0 || n.magnitude > (std::uint64_t{1} << 63)))))
    is_float = true;  // minus zero and integers past 64 bits are floating-point nodes there
  if (is_float) {
    n.kind = Number::Kind::Float;
    if (check_range && !token_to_double(n.text, n.value)) return fail_here("number out of range");
    return true;
  }
  if (!big && neg && n.magnitude > (std::uint64_t{1} << 63)) big = true;
  if (big) {
    n.kind = Number::Kind::BigInt;
    double d;
    if (check_range && !token_to_double(n.text, d)) return fail_here("number out of range");
    return true;
  }
  n.kind = neg ? Number::Kind::NegInt : Number::Kind::UInt;
  return true;
}

// ---------------------------------------------------------------- skipping

bool TextReader::skip_value() {
  std::string& stack = skip_stack_;
  stack.clear();
  for (;;) {
    // A value starts here.
    int c = peek_ws();
    bool opened = false;
    switch (c) {
      case 'n': bump(); if (!parse_ident("ull")) return false; break;
      case 't': bump(); if (!parse_ident("rue")) return false; break;
      case 'f': bump(); if (!parse_ident("alse")) return false; break;
      case '"': bump(); if (!skip_string()) return false; break;
      case '[':
      case '{':
        // A tree would hold this value, and its nesting would count.
        if (reading_as_tree_ && stack.size() + 1 >= static_cast<std::size_t>(depth_left_))
          return fail_peek("recursion limit exceeded");
        bump();
        stack.push_back(static_cast<char>(c));
        opened = true;
        break;
      default:
        if (c == '-' || is_digit(c)) {
          // The range rule binds members only: a skipped number need only
          // follow the grammar (unless it is read as a tree would hold it,
          // and then it also fails as parsing that tree would).
          Number n;
          if (!scan_number(n, reading_as_tree_)) {
            // A skipped number the text ends inside is malformed, not a
            // value still to come; the place stays the text's end.
            if (!reading_as_tree_ && p_ == end_) message_ = "invalid number";
            return false;
          }
          break;
        }
        if (c < 0) return fail_peek("EOF while parsing a value");
        return fail_peek("expected value");
    }
    if (opened) {
      int d = peek_ws();
      char close = c == '[' ? ']' : '}';
      if (d == close) {
        bump();
        stack.pop_back();
      } else if (c == '{') {
        if (d == '"') {
          bump();
          if (!skip_string() || !colon()) return false;
        } else if (d < 0) {
          return fail_peek("EOF while parsing an object");
        } else {
          return fail_peek("key must be a string");
        }
        continue;
      } else {
        if (d < 0) return fail_peek("EOF while parsing a list");
        continue;
      }
    }
    // After a complete value: close frames or move to the next element.
    for (;;) {
      if (stack.empty()) return true;
      char frame = stack.back();
      char close = frame == '[' ? ']' : '}';
      int d = peek_ws();
      if (d == close) {
        bump();
        stack.pop_back();
        continue;
      }
      if (d == ',') {
        bump();
        int e = peek_ws();
        if (e == close) return fail_peek("trailing comma");
        if (frame == '{') {
          if (e == '"') {
            bump();
            if (!skip_string() || !colon()) return false;
          } else if (e < 0) {
            return fail_peek("EOF while parsing an object");
          } else {
            return fail_peek("key must be a string");
          }
        }
        break;
      }
      if (d < 0) return fail_peek(frame == '[' ? "EOF while parsing a list" : "EOF while parsing an object");
      return fail_peek(frame == '[' ? "expected `,` or `]`" : "expected `,` or `}`");
    }
  }
}

// ---------------------------------------------------------------- trees

bool TextReader::parse_value(JsonValue& out) {
  int c = peek_ws();
  switch (c) {
    case 'n': bump(); if (!parse_ident("ull")) return false; out = JsonValue(); return true;
    case 't': bump(); if (!parse_ident("rue")) return false; out = JsonValue::boolean(true); return true;
    case 'f': bump(); if (!parse_ident("alse")) return false; out = JsonValue::boolean(false); return true;
    case '"': {
      bump();
      std::string_view s;
      if (!read_string(s)) return false;
      if (s.data() == scratch_.data() && s.size() >= kHugePageWorthwhile) {
        // A long unescaped text is handed over whole, not copied.
        out = JsonValue::string(std::move(scratch_));
        scratch_ = std::string();
      } else {
        out = JsonValue::string(tree_text(s));
      }
      return true;
    }
    case '[': {
      if (!open()) return false;
      out = JsonValue::array();
      auto& arr = out.as_array();
      bool first = true;
      bool ok = true;
      for (;;) {
        int e = next_element(first);
        if (e < 0) {
          ok = false;
          break;
        }
        if (e == 0) break;
        arr.emplace_back();
        if (!parse_value(arr.back())) {
          ok = false;
          break;
        }
      }
      return close_array(ok);
    }
    case '{': {
      if (!open()) return false;
      out = JsonValue::object();
      auto& obj = out.as_object();
      bool first = true;
      bool ok = true;
      for (;;) {
        std::string_view key;
        int k = next_key(first, key);
        if (k < 0) {
          ok = false;
          break;
        }
        if (k == 0) break;
        obj.push_back(JsonMember{std::string(key), JsonValue()});
        if (!colon() || !parse_value(obj.back().value)) {
          ok = false;
          break;
        }
      }
      return close_object(ok);
    }
    default:
      if (c == '-' || is_digit(c)) {
        Number n;
        if (!scan_number(n)) return false;
        switch (n.kind) {
          case Number::Kind::UInt: out = JsonValue::uinteger(n.magnitude); break;
          case Number::Kind::NegInt:
            if (request_numbers_ && n.magnitude == 0)
              out = JsonValue::number(-0.0);
            else
              out = JsonValue::neg_integer(n.magnitude);
            break;
          case Number::Kind::BigInt:
            if (request_numbers_)
              out = JsonValue::number(n.to_double());
            else
              out = JsonValue::big_integer(std::string(n.text));
            break;
          case Number::Kind::Float: out = JsonValue::number(n.value); break;
        }
        return true;
      }
      if (c < 0) return fail_peek("EOF while parsing a value");
      return fail_peek("expected value");
  }
}

// ---------------------------------------------------------------- compounds

bool TextReader::too_deep() { return fail_peek("recursion limit exceeded"); }

int TextReader::next_element_slow(bool& first) {
  int c = peek_ws();
  if (c == ']') return 0;
  if (c == ',' && !first) {
    bump();
    c = peek_ws();
  } else if (c < 0) {
    fail_peek("EOF while parsing a list");
    return -1;
  } else if (first) {
    first = false;
  } else {
    fail_peek("expected `,` or `]`");
    return -1;
  }
  if (c == ']') {
    fail_peek("trailing comma");
    return -1;
  }
  if (c < 0) {
    fail_peek("EOF while parsing a value");
    return -1;
  }
  return 1;
}

int TextReader::next_key_slow(bool& first, std::string_view& key) {
  int c = peek_ws();
  if (c == '}') return 0;
  if (c == ',' && !first) {
    bump();
    c = peek_ws();
  } else if (c < 0) {
    fail_peek("EOF while parsing an object");
    return -1;
  } else if (first) {
    first = false;
  } else {
    fail_peek("expected `,` or `}`");
    return -1;
  }
  if (c == '"') {
    bump();
    return read_string(key) ? 1 : -1;
  }
  if (c == '}') {
    fail_peek("trailing comma");
    return -1;
  }
  if (c < 0) {
    fail_peek("EOF while parsing a value");
    return -1;
  }
  fail_peek("key must be a string");
  return -1;
}

bool TextReader::colon_slow() {
  int c = peek_ws();
  if (c == ':') {
    bump();
    return true;
  }
  if (c < 0) return fail_peek("EOF while parsing an object");
  return fail_peek("expected `:`");
}

bool TextReader::close_array_slow(bool ok) {
  ++depth_left_;
  int c = peek_ws();
  if (!ok) {
    if (state_ == State::Pending) {
      if (c == ']') {
        bump();
      } else if (c == ',') {
        bump();
        peek_ws();
      }
      fix_pending();
    }
    return false;
  }
  if (c == ']') {
    bump();
    return true;
  }
  if (c == ',') {
    bump();
    if (peek_ws() == ']') return fail_peek("trailing comma");
    return fail_peek("trailing characters");
  }
  if (c < 0) return fail_peek("EOF while parsing a list");
  return fail_peek("trailing characters");
}

bool TextReader::close_object_slow(bool ok) {
  ++depth_left_;
  int c = peek_ws();
  if (!ok) {
    if (state_ == State::Pending) {
      if (c == '}') bump();
      fix_pending();
    }
    return false;
  }
  if (c == '}') {
    bump();
    return true;
  }
  if (c == ',') return fail_peek("trailing comma");
  if (c < 0) return fail_peek("EOF while parsing an object");
  return fail_peek("trailing characters");
}

bool TextReader::finish() {
  if (peek_ws() >= 0) return fail_peek("trailing characters");
  return true;
}

}  // namespace dravo::json
