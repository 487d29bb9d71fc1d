/*
 * Builds the failure texts of reading from two layers. The unexpected_ functions describe what was
 * found, and functions such as invalid_type and invalid_value join that to what was expected. Each
 * call returns a new string and shares no state. No position is added here, since
 * JsonError::text() appends it. Tests compare whole messages, so any change of wording or
 * punctuation shows there.
 */
#include "json/messages.hpp"

#include "json/debug_quoted.hpp"
#include "json/writer.hpp"

namespace dravo::json::msg {

std::string debug_quoted(std::string_view s) {
  std::string out = "\"";
  constexpr char hex[] = "0123456789abcdef";
  // The unsigned type matters: as a negative char, a UTF-8 byte such as 0xc3 would pass the < 0x20
  // test and give a bad index into hex. Bytes from 0x80 up are copied unchanged.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out += "\\u{";
          if (c >= 16) out += hex[c >> 4];
          out += hex[c & 15];
          out += '}';
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

std::string unexpected_string(std::string_view s) { return "string " + debug_quoted(s); }

std::string unexpected_float(double v) { return "floating point `" + format_f64(v) + "`"; }
std::string unexpected_uint(std::uint64_t v) { return "integer `" + std::to_string(v) + "`"; }
// Takes the magnitude without its sign, so -9223372036854775809, which no int64 holds, can still
// be shown.
std::string unexpected_neg(std::uint64_t m) { return "integer `-" + std::to_string(m) + "`"; }

std::string invalid_type(std::string_view unexpected, std::string_view expected) {
  std::string s = "invalid type: ";
  s.append(unexpected).append(", expected ").append(expected);
  return s;
}

std::string invalid_value(std::string_view unexpected, std::string_view expected) {
  std::string s = "invalid value: ";
  s.append(unexpected).append(", expected ").append(expected);
  return s;
}

std::string invalid_length(std::size_t n, std::string_view expected) {
  std::string s = "invalid length " + std::to_string(n) + ", expected ";
  s.append(expected);
  return s;
}

std::string missing_field(std::string_view key) {
  std::string s = "missing field `";
  s.append(key).append("`");
  return s;
}

std::string duplicate_field(std::string_view key) {
  std::string s = "duplicate field `";
  s.append(key).append("`");
  return s;
}

// Names are listed in the order given, without sorting or removing repeats.
std::string unknown_variant(std::string_view name, std::span<const std::string_view> names) {
  std::string s = "unknown variant `";
  s.append(name).append("`, ");
  if (names.empty()) return s + "there are no variants";
  s += "expected ";
  if (names.size() == 1) return s.append("`").append(names[0]).append("`");
  if (names.size() == 2) return s.append("`").append(names[0]).append("` or `").append(names[1]).append("`");
  s += "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) s += ", ";
    s.append("`").append(names[i]).append("`");
  }
  return s;
}

// The prefix "struct Size" with 5 gives "struct Size with 5 elements". Zero takes the plural.
std::string struct_with(std::string_view prefix, std::size_t n) {
  std::string s(prefix);
  s += " with " + std::to_string(n) + (n == 1 ? " element" : " elements");
  return s;
}

std::string elements_in_sequence(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " element in sequence" : " elements in sequence");
}

// Only ASCII a to z changes, so "top" becomes "Top" and a name starting with a multibyte letter
// stays as it is.
std::string variant_title(std::string_view json_name) {
  std::string s(json_name);
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// The count is an exclusive bound: index 3 of 3 names reads "expected variant index 0 <= i < 3".
std::string variant_index(std::uint64_t index, std::size_t count) {
  return invalid_value(unexpected_uint(index), "variant index 0 <= i < " + std::to_string(count));
}

}  // namespace dravo::json::msg
