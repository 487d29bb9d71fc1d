#pragma once
// The data directory's file store: small files, each named by a key that is a
// plain file name directly inside the directory, each read and written whole.
//
// A key is at least one byte, does not begin with ".", and holds only the
// letters A-Z and a-z, the digits and "-", "." and "_"; a key that breaks the
// rule is refused before anything on disk is touched. A write goes to
// "." + key + ".tmp" in the same directory first and is then renamed over the
// key's file, so a reader sees the old file or the new one, never a part of
// one. Since no key begins with ".", a temporary file is never a key.
//
// The directory holds whole documents and connection data: it is created
// readable by its owner only (0700), and so is every file (0600), whatever
// the process's umask.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravo::store {

enum class StoreErrorKind : std::uint8_t {
  InvalidId,    // value: the refused document id
  InvalidName,  // value: the refused key
  Io,           // value: the operating system's error text
  Corrupt,      // value: the file's name; detail: the JSON reader's message
};

struct StoreError {
  StoreErrorKind kind = StoreErrorKind::Io;
  std::string value;
  std::string detail;

  // The display text the page receives.
  std::string text() const;
  friend bool operator==(const StoreError&, const StoreError&) = default;
};

StoreError invalid_id(std::string_view id);
StoreError invalid_name(std::string_view key);
StoreError io_error(int err);
StoreError corrupt(std::string_view what, std::string_view detail);

// The text in double quotes: a backslash before each '"' and '\'; NUL, tab,
// carriage return and line feed as \0 \t \r \n; any other character that
// does not print as \u{HEX}; a byte that is not UTF-8 as \x{HEX}.
std::string quote_text(std::string_view text);

bool is_store_key(std::string_view key);

inline constexpr std::uint64_t kWholeFile = std::numeric_limits<std::uint64_t>::max();

// The file's bytes, or none when it does not exist. With a limit, at most
// limit + 1 bytes are read, so a longer text tells the caller the file is
// larger than the limit without the rest being read.
std::expected<std::optional<std::string>, StoreError> store_read(const std::filesystem::path& directory,
                                                                 std::string_view key,
                                                                 std::uint64_t limit = kWholeFile);
// The keys of the regular files directly in the directory, in the order the
// file system enumerates them. Entries are classed without following links:
// directories, symbolic links and anything else that is not a regular file
// are left out, and so is every name that is not a key. A directory that
// does not exist has no keys.
std::expected<std::vector<std::string>, StoreError> store_list(const std::filesystem::path& directory);
// Creates the directory and its missing parents, each 0700; a directory that
// exists already is set to 0700 itself, its parents are left as they are.
std::expected<void, StoreError> store_make_private_directory(const std::filesystem::path& directory);
// Makes the directory private as above, then replaces the key's file with
// the bytes, durably: the temporary file is flushed to the disk before it is
// renamed, and the directory after. A write that fails once its temporary
// file is open (a full disk, a failed flush or rename) removes that file;
// one left by a process that died mid-write is taken over by the next write
// of the key, or removed at start-up.
std::expected<void, StoreError> store_write_atomic(const std::filesystem::path& directory, std::string_view key,
                                                   std::string_view bytes);
// Whether a name is the temporary file of some key ("." + key + ".tmp").
bool is_store_temp_name(std::string_view name);
// Removes the temporary files that interrupted writes left in the
// directory (at start-up); one that a writer still holds stays.
void store_remove_leftovers(const std::filesystem::path& directory);
// A file that does not exist is no error.
std::expected<void, StoreError> store_remove(const std::filesystem::path& directory, std::string_view key);

}  // namespace dravo::store
