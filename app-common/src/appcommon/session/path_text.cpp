/*
 * Turns native paths into valid UTF-8 text, either whole or just the final component. The
 * component is picked from the raw bytes first and converted afterwards, so both functions replace
 * ill-formed bytes in the same way.
 */
#include "appcommon/session/path_text.hpp"

#include <string_view>

#include "base/utf8.hpp"

namespace dravo::session {

namespace {

// The replacement character for each maximal ill-formed subsequence.
std::string lossy_utf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const Utf8Char c = decode_utf8(s, i);
    if (c.valid)
      out.append(s.substr(i, c.length));
    else
      out += "\xEF\xBF\xBD";
    i += c.length;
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
    if (!part.empty() && part != ".") last = part;
    if (slash == std::string_view::npos) break;
    s.remove_prefix(slash + 1);
  }
  // ".." is refused only after the loop, when it came last: "/a/../b" still ends in "b", while
  // "/a/.." has no name.
  if (last.empty() || last == "..") return std::nullopt;
  return lossy_utf8(last);
}

}  // namespace dravo::session
