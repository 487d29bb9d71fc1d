#include "json/writer.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "base/memory.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dravo::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;

inline std::uint64_t load64(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}
inline std::uint32_t load32(const char* p) {
  std::uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The high bit of a byte's lane is set when some byte of the word is '"',
// '\' or below 0x20 (exact as a yes/no answer for the whole word).
inline std::uint64_t escape_flags(std::uint64_t w) {
  std::uint64_t quote = w ^ (kOnes * '"');
  std::uint64_t slash = w ^ (kOnes * '\\');
  std::uint64_t has_quote = (quote - kOnes) & ~quote;
  std::uint64_t has_slash = (slash - kOnes) & ~slash;
  std::uint64_t has_ctrl = (w - kOnes * 0x20) & ~w;
  return (has_quote | has_slash | has_ctrl) & kHigh;
}

inline bool byte_needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

// Copies n bytes to dst, whole words at a time (the last one overlapping);
// false when one of them needs escaping (dst then holds an unused copy).
inline bool copy_if_plain(char* dst, const char* src, std::size_t n) {
  if (n >= 8) {
    std::uint64_t flags = 0;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w = load64(src + i);
      flags |= escape_flags(w);
      std::memcpy(dst + i, &w, 8);
    }
    if (i < n) {
      std::uint64_t w = load64(src + n - 8);
      flags |= escape_flags(w);
      std::memcpy(dst + n - 8, &w, 8);
    }
    return flags == 0;
  }
  if (n >= 4) {
    std::uint32_t lo = load32(src);
    std::uint32_t hi = load32(src + n - 4);
    std::memcpy(dst, &lo, 4);
    std::memcpy(dst + n - 4, &hi, 4);
    return escape_flags(lo | (std::uint64_t{hi} << 32)) == 0;
  }
  bool plain = true;
  for (std::size_t i = 0; i < n; ++i) {
    plain &= !byte_needs_escape(static_cast<unsigned char>(src[i]));
    dst[i] = src[i];
  }
  return plain;
}

// The first byte in [p, end) that needs escaping, or end.
const char* find_escape(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i slash = _mm_set1_epi8('\\');
  const __m128i ctrl = _mm_set1_epi8(0x1f);
  while (end - p >= 16) {
    __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, quote), _mm_cmpeq_epi8(x, slash)),
                               _mm_cmpeq_epi8(_mm_min_epu8(x, ctrl), x));  // x <= 0x1f
    int bits = _mm_movemask_epi8(hit);
    if (bits != 0) return p + __builtin_ctz(static_cast<unsigned>(bits));
    p += 16;
  }
#endif
  while (end - p >= 8 && escape_flags(load64(p)) == 0) p += 8;
  while (p < end && !byte_needs_escape(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// The escape of one byte that needs it, written at p (at most 6 bytes);
// returns the end.
char* escape_at(char* p, unsigned char c) {
  *p++ = '\\';
  switch (c) {
    case '"': *p++ = '"'; return p;
    case '\\': *p++ = '\\'; return p;
    case 0x08: *p++ = 'b'; return p;
    case 0x09: *p++ = 't'; return p;
    case 0x0A: *p++ = 'n'; return p;
    case 0x0C: *p++ = 'f'; return p;
    case 0x0D: *p++ = 'r'; return p;
    default:
      *p++ = 'u';
      *p++ = '0';
      *p++ = '0';
      *p++ = kHex[c >> 4];
      *p++ = kHex[c & 15];
      return p;
  }
}

// Text of n bytes with its escapes, written at p (room for 6 * n bytes);
// returns the end.
char* escaped_at(char* p, const char* text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (byte_needs_escape(c))
      p = escape_at(p, c);
    else
      *p++ = static_cast<char>(c);
  }
  return p;
}

inline char* copy(char* p, const char* s, std::size_t n) {
  std::memcpy(p, s, n);
  return p + n;
}
inline char* zeros(char* p, std::size_t n) {
  std::memset(p, '0', n);
  return p + n;
}

// The layout of a finite double, written at p (at most kLayoutMax bytes);
// returns the end.
constexpr std::size_t kLayoutMax = kMaxScalarText;
char* write_layout(char* p, double v) {
  if (v == 0) return std::signbit(v) ? copy(p, "-0.0", 4) : copy(p, "0.0", 3);
  if (v < 0) {
    *p++ = '-';
    v = -v;
  }
  // Below 2^53 an integral value's shortest digits are its own: no digit can
  // be dropped without landing on another integer, a whole ulp or more away.
  if (v < 9007199254740992.0) {
    auto whole = static_cast<std::uint64_t>(v);
    if (static_cast<double>(whole) == v) {
      p = std::to_chars(p, p + 16, whole).ptr;
      return copy(p, ".0", 2);
    }
  }
  // Shortest scientific form "d.ddde+x": its significant digits and k, the
  // position of the decimal point relative to the first digit
  // (value = 0.d1d2...dn * 10^k).
  char buf[40];
  const char* sci_end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific).ptr;
  const char* at_e = sci_end - 3;  // the exponent has a sign and one to three digits
  while (*at_e != 'e') --at_e;
  // Moving the first digit over the '.' makes the digits one run.
  const char* d = buf;
  if (buf[1] == '.') {
    buf[1] = buf[0];
    d = buf + 1;
  }
  std::size_t un = static_cast<std::size_t>(at_e - d);
  while (un > 1 && d[un - 1] == '0') --un;
  int exp = 0;
  for (const char* q = at_e + 2; q < sci_end; ++q) exp = exp * 10 + (*q - '0');
  const int k = (at_e[1] == '-' ? -exp : exp) + 1;
  if (k >= -4 && k <= 0) {
    p = copy(p, "0.", 2);
    p = zeros(p, static_cast<std::size_t>(-k));
    return copy(p, d, un);
  }
  if (k >= 1 && k <= 16) {
    const auto uk = static_cast<std::size_t>(k);
    if (un <= uk) {
      p = copy(p, d, un);
      p = zeros(p, uk - un);
      return copy(p, ".0", 2);
    }
    p = copy(p, d, uk);
    *p++ = '.';
    return copy(p, d + uk, un - uk);
  }
  *p++ = d[0];
  if (un > 1) {
    *p++ = '.';
    p = copy(p, d + 1, un - 1);
  }
  *p++ = 'e';
  int e = k - 1;
  *p++ = e > 0 ? '+' : '-';
  return std::to_chars(p, p + 4, e > 0 ? e : -e).ptr;
}

}  // namespace

void grow(std::string& out, std::size_t extra) {
  constexpr std::size_t kLarge = std::size_t{1} << 20;
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  // The allocator's block header and the string's terminator: a capacity
  // this much short of whole huge pages makes a block of exactly that many,
  // which the system places on a huge-page boundary.
  constexpr std::size_t kOverhead = 32;
  std::size_t want = std::max(out.size() + extra, 2 * out.capacity());
  if (want <= kLarge) {
    out.reserve(want);
    return;
  }
  want = std::max(want + kOverhead, kHugePageWorthwhile);
  want = (want + kHugePage - 1) / kHugePage * kHugePage - kOverhead;
  std::string bigger;
  bigger.reserve(want);
  advise_huge_pages_outward(bigger.data(), bigger.capacity() + 1);
  bigger.append(out);
  out.swap(bigger);
}

void append_string(std::string& out, std::string_view text) {
  const std::size_t n = text.size();
  if (n <= 64) {
    // Short text: copied in place at once when it has no special bytes (the
    // usual case), escaped byte by byte in place otherwise.
    put(out, 6 * n + 2, [&](char* p) {
      if (copy_if_plain(p + 1, text.data(), n)) {
        p[0] = '"';
        p[n + 1] = '"';
        return p + n + 2;
      }
      *p++ = '"';
      p = escaped_at(p, text.data(), n);
      *p++ = '"';
      return p;
    });
    return;
  }
  put_char(out, '"');
  const char* p = text.data();
  const char* end = p + n;
  for (;;) {
    const char* at = find_escape(p, end);
    const auto run = static_cast<std::size_t>(at - p);
    make_room(out, run);
    put(out, run, [&](char* o) {
      std::memcpy(o, p, run);
      return o + run;
    });
    if (at == end) break;
    put(out, 6, [&](char* o) { return escape_at(o, static_cast<unsigned char>(*at)); });
    p = at + 1;
  }
  put_char(out, '"');
}

char* write_f64_at(char* p, double v) {
  if (!std::isfinite(v)) {
    std::memcpy(p, "null", 4);
    return p + 4;
  }
  return write_layout(p, v);
}

void append_f64(std::string& out, double v) {
  if (!std::isfinite(v)) {
    put_text(out, "null");
    return;
  }
  put(out, kLayoutMax, [v](char* p) { return write_layout(p, v); });
}

std::string format_f64(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  char buf[kLayoutMax];
  return std::string(buf, write_layout(buf, v));
}

}  // namespace dravo::json
