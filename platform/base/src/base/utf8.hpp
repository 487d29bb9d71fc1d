#pragma once
// UTF-8: appending one Unicode scalar value to a text, and reading one.

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The length a lead byte announces: 1 for ASCII, 2 to 4 for the leads of
// well-formed sequences (0xC2..0xF4), 0 for a byte that starts none (a
// continuation byte, 0xC0, 0xC1 and 0xF5..0xFF, the old 5- and 6-byte leads
// among them).
constexpr std::size_t utf8_sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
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
// Written out per length: the tokenizers' loops call it for every
// non-ASCII character.
inline Utf8Char decode_utf8(std::string_view s, std::size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data()) + i;
  const std::size_t left = s.size() - i;
  const unsigned char c = p[0];
  const auto tail = [](unsigned char b) { return (b & 0xC0) == 0x80; };
  switch (utf8_sequence_length(c)) {
    case 1: return {c, 1, true};
    case 2:
      if (left < 2 || !tail(p[1])) return {0xFFFD, 1, false};
      return {(char32_t{c} & 0x1F) << 6 | (p[1] & 0x3F), 2, true};
    case 3: {
      // No overlong form (after 0xE0), no surrogate (after 0xED).
      const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
      if (left < 2 || p[1] < lo || p[1] > hi) return {0xFFFD, 1, false};
      if (left < 3 || !tail(p[2])) return {0xFFFD, 2, false};
      return {(char32_t{c} & 0x0F) << 12 | char32_t{p[1] & 0x3Fu} << 6 | (p[2] & 0x3F), 3, true};
    }
    case 4: {
      // No overlong form (after 0xF0), nothing past U+10FFFF (after 0xF4).
      const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
      if (left < 2 || p[1] < lo || p[1] > hi) return {0xFFFD, 1, false};
      if (left < 3 || !tail(p[2])) return {0xFFFD, 2, false};
      if (left < 4 || !tail(p[3])) return {0xFFFD, 3, false};
      return {(char32_t{c} & 0x07) << 18 | char32_t{p[1] & 0x3Fu} << 12 | char32_t{p[2] & 0x3Fu} << 6 | (p[3] & 0x3F),
              4, true};
    }
    default: return {};
  }
}

// True when the bytes are valid UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). On failure `bad_offset`, when given, receives the
// offset of the first byte of the first bad sequence.
inline bool is_valid_utf8(std::string_view s, std::size_t* bad_offset = nullptr) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    // ASCII runs are by far the most common: test eight bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      if (w & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    const Utf8Char c = decode_utf8(s, i);
    if (!c.valid) {
      if (bad_offset) *bad_offset = i;
      return false;
    }
    i += c.length;
  }
  return true;
}

}  // namespace dravo
