/*
 * Turns a path's native bytes into valid UTF-8 text, either the whole path or its last named
 * component. Both ways end in one decoder that copies well-formed sequences unchanged and
 * substitutes U+FFFD for the rest, so the text is for display and may not lead back to the file.
 */
#include "session/path_text.hpp"

#include <string_view>

namespace dravo::session {

namespace {

// The replacement character for each maximal ill-formed subsequence.
std::string lossy_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    std::size_t len = 0;
    // The second byte's range narrows for some leads, which shuts out overlong forms (E0 80),
    // surrogates (ED A0) and values above U+10FFFF (F4 90).
    unsigned char lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    }
    std::size_t k = 1;
    if (len != 0) {
      for (; k < len && i + k < s.size(); ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if (d < (k == 1 ? lo : 0x80) || d > (k == 1 ? hi : 0xBF)) break;
      }
    }
    if (len != 0 && k == len) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      // k is at least 1, so the loop advances: E2 82 41 gives one replacement for E2 82, then "A".
      i += k;
    }
  }
  return out;
}

}  // namespace

std::string path_text(const std::filesystem::path& path) { return lossy_utf8(path.native()); }

std::optional<std::string> final_component_text(const std::filesystem::path& path) {
  std::string_view s = path.native();
  std::string_view last;
  while (!s.empty()) {
    const std::size_t slash = s.find('/');
    const std::string_view part = s.substr(0, slash);
    // Empty and "." parts are passed over, so "a/b/./" gives "b" and "/" gives none.
    if (!part.empty() && part != ".") last = part;
    if (slash == std::string_view::npos) break;
    s.remove_prefix(slash + 1);
  }
  if (last.empty() || last == "..") return std::nullopt;
  return lossy_utf8(last);
}

}  // namespace dravo::session
