/*
 * Converts between byte positions and counts of Unicode scalars by stepping through UTF-8 text
 * from its start with decode_utf8, so the cost grows with the length walked.
 */
#include "core/text/char_offsets.hpp"

#include "base/utf8.hpp"

namespace dravo::core {

std::size_t scalar_length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += decode_utf8(text, i).length) ++n;
  return n;
}

// An offset equal to the scalar count gives the end of the text, and a larger one gives nullopt.
// For "é1", offsets 0, 1 and 2 give bytes 0, 2 and 3, and offset 3 gives nullopt.
std::optional<std::size_t> byte_offset(std::string_view text, std::size_t offset) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); i += decode_utf8(text, i).length) {
    if (seen == offset) return i;
    ++seen;
  }
  if (seen == offset) return text.size();
  return std::nullopt;
}

// The length is in bytes, so it can be used to step past the scalar.
Scalar first_scalar(std::string_view text) {
  const Utf8Char c = decode_utf8(text, 0);
  return Scalar{c.cp, c.length};
}

}  // namespace dravo::core
