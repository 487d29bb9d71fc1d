#include "appcommon/session/recovery.hpp"

#include <algorithm>
#include <compare>

#include "base/try.hpp"

namespace dravo::session {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "recovery-";
constexpr std::string_view kSuffix = ".json";

bool id_byte(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

bool is_document_id(std::string_view id) {
  return !id.empty() && id.size() <= kDocumentIdLimit &&
         std::ranges::all_of(id, [](char c) { return id_byte(static_cast<unsigned char>(c)); });
}

std::expected<std::string, store::StoreError> recovery_file_name(std::string_view id) {
  if (!is_document_id(id)) return std::unexpected(store::invalid_id(id));
  std::string name(kPrefix);
  name += id;
  name += kSuffix;
  return name;
}

std::expected<std::optional<RecoveryEntry>, store::StoreError> load_recovery_entry(const fs::path& directory,
                                                                                   std::string_view id) {
  auto name = TRY(recovery_file_name(id));
  auto bytes = TRY(store::store_read(directory, name));
  if (!bytes) return std::optional<RecoveryEntry>{};
  auto entry = read_recovery_entry_json(*bytes);
  if (!entry) return std::unexpected(store::corrupt(name, entry.error().text()));
  return std::optional<RecoveryEntry>(std::move(*entry));
}

RecoverySummary recovery_summary_of(const RecoveryEntry& entry) {
  return RecoverySummary{entry.id, entry.name, entry.saved_at, entry.revision};
}

std::expected<void, store::StoreError> store_recovery_entry(const fs::path& directory, const RecoveryEntry& entry) {
  auto name = TRY(recovery_file_name(entry.id));
  return store::store_write_atomic(directory, name, write_recovery_entry_json(entry));
}

std::expected<void, store::StoreError> remove_recovery_entry(const fs::path& directory, std::string_view id) {
  auto name = TRY(recovery_file_name(id));
  return store::store_remove(directory, name);
}

std::expected<std::vector<RecoverySummary>, store::StoreError> list_recovery_summaries(const fs::path& directory) {
  auto keys = TRY(store::store_list(directory));
  std::vector<RecoverySummary> summaries;
  for (const std::string& key : keys) {
    if (key.size() < kPrefix.size() + kSuffix.size() || !key.starts_with(kPrefix) || !key.ends_with(kSuffix))
      continue;
    const std::string_view id = std::string_view(key).substr(kPrefix.size(), key.size() - kPrefix.size() - kSuffix.size());
    if (!is_document_id(id)) continue;
    auto bytes = store::store_read(directory, key);
    if (!bytes || !*bytes) continue;
    auto summary = read_recovery_summary_json(**bytes);
    if (!summary) continue;
    summaries.push_back(std::move(*summary));
  }
  std::ranges::stable_sort(summaries, [](const RecoverySummary& a, const RecoverySummary& b) {
    return std::strong_order(a.saved_at, b.saved_at) == std::strong_ordering::greater;
  });
  return summaries;
}

}  // namespace dravo::session
