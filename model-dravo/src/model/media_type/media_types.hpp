#pragma once
// The audio and video content types the model knows, and their file-name
// extensions. Both mappings are fixed tables: a content type that comes from
// outside never becomes part of a file or part name by itself, only through
// extension_from_media_type, which answers "bin" for anything it does not
// list.

#include <optional>
#include <string_view>

namespace dravo {

// "MP4" and "mp4" give "video/mp4"; an extension not in the table (the empty
// one included) gives none. Only ASCII letters are folded to lower case.
std::optional<std::string_view> media_type_from_extension(std::string_view extension);

// Compared exactly: "audio/x-wav" gives "wav", "audio/MPEG" gives "bin".
std::string_view extension_from_media_type(std::string_view content_type);

}  // namespace dravo
