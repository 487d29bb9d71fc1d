/*
 * Keeps the recent list as a file that is loaded, changed in memory and written back whole. The
 * remember functions lead to remember_recent_at, which holds the store's lock across that cycle;
 * opening a listed entry takes the lock separately for the lookup, for dropping a vanished file
 * and for recording a success. load_recent_list and store_recent_list take no lock themselves, so
 * a caller that writes back what it read must hold it throughout.
 */
#include "appcommon/session/recent.hpp"

#include <algorithm>
#include <cerrno>

#include "appcommon/session/file_data.hpp"
#include "appcommon/session/path_text.hpp"
#include "base/try.hpp"

namespace dravo::session {

namespace fs = std::filesystem;

double millis_since_epoch(std::chrono::system_clock::time_point t) {
  const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch());
  // A negative count would become a huge unsigned number in the cast below, so times before the
  // epoch end here.
  if (since.count() < 0) return 0;
  const auto ns = static_cast<std::uint64_t>(since.count());
  const std::uint64_t seconds = ns / 1'000'000'000u;
  const std::uint64_t sub = ns % 1'000'000'000u;
  // 1,999,999,999 ns splits into 1 s and 999,999,999 ns, which gives 1000 + 999 = 1999.
  return static_cast<double>(seconds * 1000u + sub / 1'000'000u);
}

std::string_view recent_identity(const RecentEntry& entry) { return entry.path ? *entry.path : entry.name; }

std::expected<std::vector<RecentEntry>, store::StoreError> load_recent_list(const fs::path& directory) {
  auto bytes = TRY(store::store_read(directory, kRecentKey, kRecentFileLimit));
  if (!bytes || bytes->size() > kRecentFileLimit) return std::vector<RecentEntry>{};
  auto list = read_recent_list_json(*bytes);
  if (!list) return std::vector<RecentEntry>{};
  if (list->size() > kRecentLength) list->resize(kRecentLength);
  return std::move(*list);
}

std::expected<void, store::StoreError> store_recent_list(const fs::path& directory,
                                                         std::span<const RecentEntry> list) {
  return store::store_write_atomic(directory, kRecentKey, write_recent_list_json(list));
}

std::vector<RecentEntry> update_recent_list(std::vector<RecentEntry> list, RecentEntry entry) {
  const std::string key(recent_identity(entry));
  // Erasing before inserting keeps one entry per identity and stops a repeated path from pushing
  // out another: ten entries with one match become nine, then ten again, and nothing is cut.
  std::erase_if(list, [&](const RecentEntry& e) { return recent_identity(e) == key; });
  list.insert(list.begin(), std::move(entry));
  if (list.size() > kRecentLength) list.resize(kRecentLength);
  return list;
}

std::expected<std::vector<RecentEntry>, store::StoreError> remember_recent_at(SessionStore& store,
                                                                              std::string_view path,
                                                                              std::string_view name,
                                                                              double opened_at) {
  auto lock = store.lock();
  const fs::path& directory = store.directory(lock);
  RecentEntry entry{std::string(name), std::string(path), std::nullopt, opened_at};
  auto list = TRY(load_recent_list(directory));
  std::vector<RecentEntry> updated = update_recent_list(std::move(list), std::move(entry));
  TRY(store_recent_list(directory, updated));
  return updated;
}

std::expected<std::vector<RecentEntry>, store::StoreError> remember_recent(SessionStore& store, std::string_view path,
                                                                           std::string_view name) {
  return remember_recent_at(store, path, name, millis_since_epoch(std::chrono::system_clock::now()));
}

std::expected<std::vector<RecentEntry>, store::StoreError> remember_recent_path(SessionStore& store,
                                                                                const fs::path& path) {
  const std::string text = path_text(path);
  const std::string name = final_component_text(path).value_or(text);
  return remember_recent(store, text, name);
}

SavedFile saved_file_from_path(const fs::path& path) {
  return SavedFile{path_text(path), final_component_text(path).value_or("")};
}

std::expected<FileData, std::string> open_recent_entry(SessionStore& store, std::string_view path) {
  {
    auto lock = store.lock();
    auto list = load_recent_list(store.directory(lock));
    if (!list) return std::unexpected(list.error().text());
    // Compares paths only, not recent_identity: an entry without a path whose name happens to
    // equal the argument must not open a file.
    const bool listed = std::ranges::any_of(*list, [&](const RecentEntry& e) { return e.path && *e.path == path; });
    if (!listed) return std::unexpected("not a recent file: " + std::string(path));
  }
  // The lock is released by now, so a slow read does not hold up other windows. The list may
  // change meanwhile, which is why both outcomes below load it again instead of reusing the
  // earlier copy.
  const fs::path file{std::string(path)};
  auto data = read_file_data(file);
  if (!data) {
    // Only a missing file loses its entry; other failures, such as EISDIR or EACCES, leave the
    // list alone.
    if (data.error().error == ENOENT) {
      auto lock = store.lock();
      const fs::path& directory = store.directory(lock);
      auto list = load_recent_list(directory);
      if (!list) return std::unexpected(list.error().text());
      std::erase_if(*list, [&](const RecentEntry& e) { return recent_identity(e) == path; });
      if (auto stored = store_recent_list(directory, *list); !stored) return std::unexpected(stored.error().text());
    }
    return std::unexpected(data.error().text());
  }
  // The bytes already read are given up when the recording fails: the caller gets the store's
  // error text instead.
  if (auto recorded = remember_recent_path(store, file); !recorded) return std::unexpected(recorded.error().text());
  return std::move(*data);
}

}  // namespace dravo::session
