#pragma once
// Small files in the application's data directory, each named by a plain
// file name. A write goes to "NAME.tmp" in the same folder first and is then
// renamed over NAME, so a reader sees the old file or the new one, never a
// part of one.

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dravo::store {

struct StoreError {
  std::string message;
  const std::string& text() const { return message; }
};

// The whole file, or none when it does not exist.
std::expected<std::optional<std::string>, StoreError> store_read(const std::filesystem::path& directory,
                                                                 std::string_view name);
// Creates the directory when needed; the file is readable by its owner only.
std::expected<void, StoreError> store_write_atomic(const std::filesystem::path& directory, std::string_view name,
                                                   std::string_view bytes);
// A file that does not exist is no error.
std::expected<void, StoreError> store_remove(const std::filesystem::path& directory, std::string_view name);

}  // namespace dravo::store
