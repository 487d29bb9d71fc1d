#pragma once
// Document paths stay in the platform's native form (bytes on this system)
// from the command line or dialog to the file that is read or written: text
// forms are only for display and for the page, never turned back into paths.

#include <filesystem>

namespace dravo::shell {

// Equal when the components are equal: "/" is the only separator (a
// backslash is a byte of a name here), repeated separators and "."
// components are ignored, components compare exactly.
bool same_path_components(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace dravo::shell
