#include "json/writer.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

namespace dravo::json {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// True when any byte of the 8-byte word is '"', '\\' or below 0x20.
inline bool word_needs_escape(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t high = 0x8080808080808080ull;
  std::uint64_t quote = w ^ (ones * '"');
  std::uint64_t slash = w ^ (ones * '\\');
  std::uint64_t has_quote = (quote - ones) & ~quote;
  std::uint64_t has_slash = (slash - ones) & ~slash;
  std::uint64_t has_ctrl = (w - ones * 0x20) & ~w;
  return ((has_quote | has_slash | has_ctrl) & high) != 0;
}

inline bool byte_needs_escape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void append_escape(std::string& out, unsigned char c) {
  switch (c) {
    case '"': out.append("\\\""); return;
    case '\\': out.append("\\\\"); return;
    case 0x08: out.append("\\b"); return;
    case 0x09: out.append("\\t"); return;
    case 0x0A: out.append("\\n"); return;
    case 0x0C: out.append("\\f"); return;
    case 0x0D: out.append("\\r"); return;
    default: {
      char u[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      out.append(u, 6);
    }
  }
}

// Splits the shortest scientific form of a positive finite double into its
// significant digits and k, the position of the decimal point relative to
// the first digit (value = 0.d1d2...dn * 10^k).
int shortest_digits(double v, char* digits, int& n) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  const char* p = buf;
  n = 0;
  while (p < r.ptr && *p != 'e') {
    if (*p != '.') digits[n++] = *p;
    ++p;
  }
  while (n > 1 && digits[n - 1] == '0') --n;
  int exp = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, exp);
  return exp + 1;
}

void append_layout(std::string& out, double v) {
  if (v == 0) {
    out.append(std::signbit(v) ? "-0.0" : "0.0");
    return;
  }
  if (v < 0) {
    out.push_back('-');
    v = -v;
  }
  char d[32];
  int n = 0;
  int k = shortest_digits(v, d, n);
  if (k >= -4 && k <= 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-k), '0');
    out.append(d, static_cast<std::size_t>(n));
  } else if (k >= 1 && k <= 16) {
    if (n <= k) {
      out.append(d, static_cast<std::size_t>(n));
      out.append(static_cast<std::size_t>(k - n), '0');
      out.append(".0");
    } else {
      out.append(d, static_cast<std::size_t>(k));
      out.push_back('.');
      out.append(d + k, static_cast<std::size_t>(n - k));
    }
  } else {
    out.push_back(d[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(d + 1, static_cast<std::size_t>(n - 1));
    }
    out.push_back('e');
    int e = k - 1;
    out.push_back(e > 0 ? '+' : '-');
    append_u64(out, static_cast<std::uint64_t>(e > 0 ? e : -e));
  }
}

}  // namespace

void append_string(std::string& out, std::string_view text) {
  if (text.size() <= 62) {
    // Short text without special bytes: one append of the quoted copy.
    char buf[64];
    bool plain = true;
    for (char ch : text) plain &= !byte_needs_escape(static_cast<unsigned char>(ch));
    if (plain) {
      buf[0] = '"';
      std::memcpy(buf + 1, text.data(), text.size());
      buf[text.size() + 1] = '"';
      out.append(buf, text.size() + 2);
      return;
    }
  }
  out.push_back('"');
  const char* p = text.data();
  const char* end = p + text.size();
  const char* run = p;
  while (p < end) {
    if (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      if (!word_needs_escape(w)) {
        p += 8;
        continue;
      }
    }
    auto c = static_cast<unsigned char>(*p);
    if (byte_needs_escape(c)) {
      out.append(run, static_cast<std::size_t>(p - run));
      append_escape(out, c);
      run = p + 1;
    }
    ++p;
  }
  out.append(run, static_cast<std::size_t>(end - run));
  out.push_back('"');
}

void append_u64(std::string& out, std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void append_i64(std::string& out, std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, static_cast<std::size_t>(r.ptr - buf));
}

void append_f64(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out.append("null");
    return;
  }
  append_layout(out, v);
}

std::string format_f64(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  std::string s;
  append_layout(s, v);
  return s;
}

}  // namespace dravo::json
