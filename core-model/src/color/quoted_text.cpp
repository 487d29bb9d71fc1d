#include "color/quoted_text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace dravo {
namespace {

// ASCII is decided without ICU, which also lets U+0020 through although its category, space
// separator, is refused below.
bool printable(UChar32 c) {
  if (c < 0x80) return c >= 0x20 && c < 0x7F;
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR:
      return false;
    default:
      return true;
  }
}

void append_utf8(UChar32 c, std::string& out) {
  char buf[U8_MAX_LENGTH];
  std::int32_t n = 0;
  UBool error = false;
  U8_APPEND(reinterpret_cast<std::uint8_t*>(buf), n, U8_MAX_LENGTH, c, error);
  if (!error) out.append(buf, static_cast<std::size_t>(n));
}

void append_unicode_escape(UChar32 c, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\u{";
  int shift = 20;
  while (shift > 0 && ((c >> shift) & 0xF) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  out += '}';
}

}  // namespace

void quoted_text_append(std::string_view text, std::string& out) {
  out += '"';
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t i = 0;
  while (i < length) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    // U8_NEXT gives a negative value for malformed bytes and still advances i, so the loop ends.
    if (c < 0) c = 0xFFFD;
    switch (c) {
      case 0: out += "\\0"; continue;
      case '\t': out += "\\t"; continue;
      case '\r': out += "\\r"; continue;
      case '\n': out += "\\n"; continue;
      case '\\': out += "\\\\"; continue;
      case '"': out += "\\\""; continue;
      default: break;
    }
    // Comes before the printable test, which would let combining marks through.
    if (c >= 0x80 && u_hasBinaryProperty(c, UCHAR_GRAPHEME_EXTEND)) {
      append_unicode_escape(c, out);
    } else if (!printable(c)) {
      append_unicode_escape(c, out);
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      append_utf8(c, out);
    }
  }
  out += '"';
}

std::string quoted_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  quoted_text_append(text, out);
  return out;
}

}  // namespace dravo
