#include "coremodel/color/quoted_text.hpp"

#include <dlfcn.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unicode/uvernum.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace dravo {
namespace {

// ICU's character properties, loaded the first time a text holds a
// character outside ASCII: a program that never quotes one (most starts of
// a tool, every start of the core) does not pay for loading the library.
#define DRAVO_ICU_NAME2(x) #x
#define DRAVO_ICU_NAME(x) DRAVO_ICU_NAME2(x)

struct IcuProperties {
  decltype(&u_charType) char_type = nullptr;
  decltype(&u_hasBinaryProperty) has_binary_property = nullptr;
};

const IcuProperties& icu() {
  static const IcuProperties loaded = [] {
    const char* library = "libicuuc.so." DRAVO_ICU_NAME(U_ICU_VERSION_MAJOR_NUM);
    IcuProperties p;
    if (void* h = ::dlopen(library, RTLD_LAZY | RTLD_LOCAL)) {
      // u_charType and u_hasBinaryProperty are macros naming the entry
      // points of this ICU version (u_charType_72, ...).
      p.char_type = reinterpret_cast<decltype(p.char_type)>(::dlsym(h, DRAVO_ICU_NAME(u_charType)));
      p.has_binary_property =
          reinterpret_cast<decltype(p.has_binary_property)>(::dlsym(h, DRAVO_ICU_NAME(u_hasBinaryProperty)));
    }
    if (!p.char_type || !p.has_binary_property) {
      // As the dynamic loader would at the start when a linked library is
      // missing: nothing can be quoted right without it.
      std::fprintf(stderr, "cannot load ICU's character properties from %s\n", library);
      std::abort();
    }
    return p;
  }();
  return loaded;
}

bool printable(UChar32 c) {
  if (c < 0x80) return c >= 0x20 && c < 0x7F;
  switch (icu().char_type(c)) {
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
    if (c >= 0x80 && icu().has_binary_property(c, UCHAR_GRAPHEME_EXTEND)) {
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
