#pragma once
// Byte strings as they travel through the system: media contents, package
// parts, decoded base64.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace dravo {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView as_bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

inline std::string_view as_text(ByteView b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// A copy of text as bytes. Built from a range of bytes, not of chars: a
// char range is copied a byte at a time, a byte range in one block copy.
inline Bytes bytes_of(std::string_view s) {
  const ByteView b = as_bytes(s);
  return Bytes(b.begin(), b.end());
}

}  // namespace dravo
