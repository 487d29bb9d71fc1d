#pragma once
// UTF-8: appending one Unicode scalar value to a text, and reading one.

#include <cstddef>
#include <string>
#include <string_view>

namespace dravo {

// `cp` is a scalar value (at most 0x10FFFF, not a surrogate); callers check.
inline void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// One character read from UTF-8 text.
struct Utf8Char {
  char32_t cp = 0xFFFD;     // the scalar value; U+FFFD when not valid
  std::size_t length = 1;   // bytes read
  bool valid = false;
};

// The UTF-8 sequence at s[i] (i < s.size()). A well-formed one (no overlong
// form, no surrogate, at most U+10FFFF) gives its value and length; an
// ill-formed one gives `valid` false and the length of its maximal
// ill-formed part (at least 1): the bytes that one U+FFFD stands for.
inline Utf8Char decode_utf8(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return {c, 1, true};
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;
  char32_t cp = 0;
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3, cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4, cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return {};
  }
  std::size_t k = 1;
  for (; k < len && i + k < s.size(); ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if (d < (k == 1 ? lo : 0x80) || d > (k == 1 ? hi : 0xBF)) break;
    cp = (cp << 6) | (d & 0x3F);
  }
  if (k < len) return {0xFFFD, k, false};
  return {cp, len, true};
}

}  // namespace dravo
