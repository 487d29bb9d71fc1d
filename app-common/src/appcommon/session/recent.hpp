#pragma once
// The recent documents: at most ten entries, newest first, in the data
// directory's "recent.json". Nothing is kept in memory between calls: every
// operation reads the file again, so all windows share one list.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "appcommon/session/records.hpp"
#include "appcommon/session/session_store.hpp"
#include "appcommon/store/atomic_file.hpp"

namespace dravo::session {

inline constexpr std::string_view kRecentKey = "recent.json";
inline constexpr std::size_t kRecentLength = 10;
// A larger file is not a list the shell wrote: it reads as the empty list.
inline constexpr std::uint64_t kRecentFileLimit = 1u << 20;

// Milliseconds since 1970-01-01 UTC: whole seconds times 1000 plus the
// nanoseconds of the second divided by 1,000,000, truncated; 0 before 1970.
double millis_since_epoch(std::chrono::system_clock::time_point t);

// An entry's identity: its path when it has one, else its name; compared
// byte for byte.
std::string_view recent_identity(const RecentEntry& entry);

// The list on disk. No file, or one that does not read as a list of entries
// (or is larger than the limit), is the empty list, without an error; only
// a failure to read the file is one.
std::expected<std::vector<RecentEntry>, store::StoreError> load_recent_list(const std::filesystem::path& directory);
std::expected<void, store::StoreError> store_recent_list(const std::filesystem::path& directory,
                                                         std::span<const RecentEntry> list);
// The entry first, every entry of the same identity removed, cut after ten.
std::vector<RecentEntry> update_recent_list(std::vector<RecentEntry> list, RecentEntry entry);

// Records {name, path, openedAt: now} under the store's lock, held across
// reading, updating and writing; answers the new list.
std::expected<std::vector<RecentEntry>, store::StoreError> remember_recent(SessionStore& store, std::string_view path,
                                                                           std::string_view name);
// As remember_recent at a given moment.
std::expected<std::vector<RecentEntry>, store::StoreError> remember_recent_at(SessionStore& store,
                                                                              std::string_view path,
                                                                              std::string_view name,
                                                                              double opened_at);
// The name is the path's file name, or the whole path text when it has none.
std::expected<std::vector<RecentEntry>, store::StoreError> remember_recent_path(SessionStore& store,
                                                                                const std::filesystem::path& path);

// A save's answer: the path as text and its file name ("" when it has none).
SavedFile saved_file_from_path(const std::filesystem::path& path);

// Reopens a listed document: fails with "not a recent file: " and the path
// for a path that is not in the list (the file is not touched); reads the
// file without holding the lock; a file that no longer exists loses its
// entry and fails with the read's text; a file read records the path as the
// newest entry. Failures are their display texts.
std::expected<FileData, std::string> open_recent_entry(SessionStore& store, std::string_view path);

}  // namespace dravo::session
