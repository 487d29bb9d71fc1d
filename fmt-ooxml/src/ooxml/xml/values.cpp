#include "ooxml/xml/values.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace dravo::ooxml {

namespace {

// Length of the White_Space character that starts at byte i, or 0.
std::size_t white_space_at(std::string_view s, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const std::size_t left = s.size() - i;
  const unsigned char c = b(0);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (c == 0xC2 && left >= 2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;  // U+0085, U+00A0
  if (left < 3) return 0;
  if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
  if (c == 0xE2 && b(1) == 0x80) {
    const unsigned char d = b(2);
    // U+2000..U+200A, U+2028, U+2029, U+202F
    if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF) return 3;
  }
  if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
  if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
  return 0;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// An optional sign followed by one or more ASCII digits only.
bool is_integer_form(std::string_view s, bool allow_minus) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || (allow_minus && s[i] == '-'))) ++i;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!is_digit(s[i])) return false;
  return true;
}

// A decimal floating-point literal: [sign] (digits [. digits*] | . digits)
// [(e|E) [sign] digits]. Infinities and NaN are not literals.
std::optional<double> parse_decimal(std::string_view s) {
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t int_digits = 0, frac_digits = 0;
  while (i < n && is_digit(s[i])) ++i, ++int_digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && is_digit(s[i])) ++i, ++frac_digits;
  }
  if (int_digits + frac_digits == 0) return std::nullopt;
  bool negative_exponent = false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative_exponent = s[i++] == '-';
    std::size_t exp_digits = 0;
    while (i < n && is_digit(s[i])) ++i, ++exp_digits;
    if (exp_digits == 0) return std::nullopt;
  }
  if (i != n) return std::nullopt;
  std::string_view t = s;
  if (t.front() == '+') t.remove_prefix(1);
  double v = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Too small to represent is zero; too large is infinite.
    const bool neg = t.front() == '-';
    if (negative_exponent) return neg ? -0.0 : 0.0;
    return neg ? -HUGE_VAL : HUGE_VAL;
  }
  if (ec != std::errc() || ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

}  // namespace

std::string_view xml_trim_white_space(std::string_view s) {
  for (;;) {
    if (s.empty()) return s;
    std::size_t k = white_space_at(s, 0);
    if (!k) break;
    s.remove_prefix(k);
  }
  for (;;) {
    bool trimmed = false;
    for (std::size_t k = 1; k <= 3 && k <= s.size(); ++k) {
      if (white_space_at(s, s.size() - k) == k) {
        s.remove_suffix(k);
        trimmed = true;
        break;
      }
    }
    if (!trimmed) return s;
  }
}

std::vector<std::string_view> xml_split_white_space(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0, start = 0;
  while (i < s.size()) {
    if (std::size_t k = white_space_at(s, i)) {
      if (i > start) out.push_back(s.substr(start, i - start));
      i += k;
      start = i;
    } else {
      ++i;
    }
  }
  if (i > start) out.push_back(s.substr(start, i - start));
  return out;
}

std::optional<bool> xml_parse_bool(std::string_view text) {
  std::string_view s = xml_trim_white_space(text);
  if (s == "1" || s == "true" || s == "on") return true;
  if (s == "0" || s == "false" || s == "off") return false;
  return std::nullopt;
}

std::optional<std::int64_t> xml_parse_i64(std::string_view text) {
  std::string_view s = xml_trim_white_space(text);
  if (is_integer_form(s, true)) {
    std::string_view t = s.front() == '+' ? s.substr(1) : s;
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec == std::errc() && ptr == t.data() + t.size()) return v;
  }
  auto d = parse_decimal(s);
  if (!d || !std::isfinite(*d) || std::fabs(*d) > 9e15) return std::nullopt;
  return static_cast<std::int64_t>(std::round(*d));
}

std::optional<std::int64_t> xml_parse_i64_saturated(std::string_view text) {
  if (auto v = xml_parse_i64(text)) return v;
  std::string_view s = xml_trim_white_space(text);
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // Digits alone that xml_parse_i64 refused overflowed.
  if (is_integer_form(s, true)) return s.front() == '-' ? kLeast : kMost;
  auto d = parse_decimal(s);
  if (!d || std::isnan(*d)) return std::nullopt;
  if (std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(std::round(*d));
  return *d < 0 ? kLeast : kMost;
}

std::optional<std::uint32_t> xml_parse_u32(std::string_view text) {
  std::string_view s = xml_trim_white_space(text);
  if (is_integer_form(s, false)) {
    std::string_view t = s.front() == '+' ? s.substr(1) : s;
    std::uint32_t v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec == std::errc() && ptr == t.data() + t.size()) return v;
  }
  auto d = parse_decimal(s);
  if (!d || std::isnan(*d) || *d < 0 || *d > 4294967295.0) return std::nullopt;
  return static_cast<std::uint32_t>(std::round(*d));
}

}  // namespace dravo::ooxml
