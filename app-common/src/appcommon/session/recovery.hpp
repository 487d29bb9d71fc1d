#pragma once
// Recovery snapshots: one file "recovery-" + document id + ".json" per
// document in the data directory, each a whole RecoveryEntry.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "appcommon/session/records.hpp"
#include "appcommon/store/atomic_file.hpp"

namespace dravo::session {

inline constexpr std::size_t kDocumentIdLimit = 64;

// 1 to 64 bytes, each a letter, a digit, "-" or "_".
bool is_document_id(std::string_view id);
// "recovery-" + id + ".json", or InvalidId.
std::expected<std::string, store::StoreError> recovery_file_name(std::string_view id);

// None when the id has no file; Corrupt (the file's name and the reader's
// text) when the file is not an entry.
std::expected<std::optional<RecoveryEntry>, store::StoreError> load_recovery_entry(
    const std::filesystem::path& directory, std::string_view id);
RecoverySummary recovery_summary_of(const RecoveryEntry& entry);
// Replaces the id's snapshot.
std::expected<void, store::StoreError> store_recovery_entry(const std::filesystem::path& directory,
                                                            const RecoveryEntry& entry);
// A missing file is no error.
std::expected<void, store::StoreError> remove_recovery_entry(const std::filesystem::path& directory,
                                                             std::string_view id);

// The summaries of every snapshot in the directory, largest savedAt first
// (the total order of doubles), equal ones in listing order. A file that is
// not a snapshot, cannot be read or is damaged is left out; only a failure
// to list the directory is an error. The documents are stepped over, never
// copied.
std::expected<std::vector<RecoverySummary>, store::StoreError> list_recovery_summaries(
    const std::filesystem::path& directory);

}  // namespace dravo::session
