#pragma once
// Documents named from outside the program: arguments of its command line
// and of later launches, as plain paths or "file://" URLs. Only "/"
// separates path components; every other byte belongs to a name.

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dravo::shell {

// The local path a "file://" URL names: the scheme written "file://" or
// "FILE://" (no other spelling), an empty host or "localhost", then an
// absolute path whose "%XX" escapes decode to UTF-8. None for anything
// else, for a broken escape, or for a decoded NUL (no file has one).
std::optional<std::filesystem::path> file_url_to_path(std::string_view text);

// The document an argument names: none for an empty argument or an option
// (first byte "-"); a file URL's path or the argument itself, a relative one
// joined to `base` (when `base` is not empty); kept only when it names an
// existing regular file, links followed.
std::optional<std::filesystem::path> launch_path_from_arg(std::string_view arg, const std::filesystem::path& base);

// launch_path_from_arg over a whole argument list, in order; equal paths
// are not merged.
std::vector<std::filesystem::path> launch_paths_from_args(std::span<const std::string> args,
                                                          const std::filesystem::path& base);

// A document this application opens: the extension is "pptx" in any mix of
// letter case.
bool is_supported_document(const std::filesystem::path& path);

// Whether a file can be a presentation: a ZIP package whose central
// directory names "[Content_Types].xml" and whose main part is no other
// kind of document. A file that is no package, or a cut one, is told from
// the end of the file and its central directory alone. A file that cannot
// be examined, or whose directory is too large to look at here, counts as
// one: its read says what is wrong. A file that cannot be one is opened
// where the user asked, which tells what is wrong, never in a window of its
// own that would be left empty, and is not remembered among the recent
// documents. Reads the file: call it off the main thread.
bool may_be_presentation(const std::filesystem::path& path);

}  // namespace dravo::shell
