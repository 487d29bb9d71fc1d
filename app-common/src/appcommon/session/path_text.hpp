#pragma once
// Paths as the page sees them: text in UTF-8, with every byte sequence that
// is not UTF-8 replaced by U+FFFD. The text is for display and for the
// recent list, never turned back into the path it came from.

#include <filesystem>
#include <optional>
#include <string>

namespace dravo::session {

std::string path_text(const std::filesystem::path& path);

// The path's final component (its file name) as text; none for a path
// without one: empty, a root, or one ending in "..". Trailing separators and
// "." components are passed over ("/a/b/" and "/a/b/." end in "b").
std::optional<std::string> final_component_text(const std::filesystem::path& path);

}  // namespace dravo::session
