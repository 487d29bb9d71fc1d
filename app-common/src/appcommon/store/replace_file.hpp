#pragma once
// Writing a user's document over the file it replaces without ever leaving
// less than one whole file behind: the bytes go to a new file beside the
// target, are flushed to the disk, take the old file's permission bits
// (a new file gets 0666 less the umask), and the new file is then renamed
// over the target. When the target is a symbolic link its final target is
// replaced, so the link stays a link. On any failure the new file is
// removed and the old file is as it was.
//
// The data directory's own small files have their own store (atomic_file):
// fixed names, private modes. This is for paths the user chose.

#include <expected>
#include <filesystem>
#include <string_view>

namespace dravo::store {

// The operating system's error number on failure.
std::expected<void, int> replace_file_contents(const std::filesystem::path& path, std::string_view bytes);

}  // namespace dravo::store
