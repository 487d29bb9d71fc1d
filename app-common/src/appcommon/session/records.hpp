#pragma once
// The records the shell's session commands exchange with the page and keep
// in the data directory. All are written compactly, keys in declaration
// order, a missing value as null; when read, a repeated key is an error and
// unknown keys are skipped. The only unit that instantiates their codecs is
// records.cpp.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/declare.hpp"
#include "json/error.hpp"
#include "json/value.hpp"

namespace dravo::session {

// One remembered document of the recent list.
struct RecentEntry {
  std::string name;
  std::optional<std::string> path;
  // A stored copy's id: never set by the shell, kept when the list is rewritten.
  std::optional<std::string> blob_id;
  // Milliseconds since 1970-01-01 UTC.
  double opened_at = 0;
  friend bool operator==(const RecentEntry&, const RecentEntry&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<RecentEntry>) {
  using json::field;
  return json::compiled_apart(json::record<RecentEntry>(
      "RecentEntry", field("name", &RecentEntry::name), field("path", &RecentEntry::path).optional(),
      field("blobId", &RecentEntry::blob_id).optional(), field("openedAt", &RecentEntry::opened_at)));
}

// One recovery snapshot of a page's document.
struct RecoveryEntry {
  std::string id;
  std::optional<std::string> name;
  double saved_at = 0;
  std::uint64_t revision = 0;
  // The whole document as JSON text.
  std::string json;
  friend bool operator==(const RecoveryEntry&, const RecoveryEntry&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<RecoveryEntry>) {
  using json::field;
  return json::compiled_apart(json::record<RecoveryEntry>(
      "RecoveryEntry", field("id", &RecoveryEntry::id), field("name", &RecoveryEntry::name).optional(),
      field("savedAt", &RecoveryEntry::saved_at), field("revision", &RecoveryEntry::revision),
      field("json", &RecoveryEntry::json)));
}

// A snapshot as listed: the entry without its document.
struct RecoverySummary {
  std::string id;
  std::optional<std::string> name;
  double saved_at = 0;
  std::uint64_t revision = 0;
  friend bool operator==(const RecoverySummary&, const RecoverySummary&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<RecoverySummary>) {
  using json::field;
  return json::compiled_apart(json::record<RecoverySummary>(
      "RecoverySummary", field("id", &RecoverySummary::id), field("name", &RecoverySummary::name).optional(),
      field("savedAt", &RecoverySummary::saved_at), field("revision", &RecoverySummary::revision)));
}

// A file handed to the page.
struct FileData {
  std::string path;
  std::string name;
  std::string bytes_base64;
  friend bool operator==(const FileData&, const FileData&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<FileData>) {
  using json::field;
  return json::compiled_apart(json::record<FileData>("FileData", field("path", &FileData::path),
                                                     field("name", &FileData::name),
                                                     field("bytesBase64", &FileData::bytes_base64)));
}

// The answer of a save: the written file.
struct SavedFile {
  std::string path;
  std::string name;
  friend bool operator==(const SavedFile&, const SavedFile&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<SavedFile>) {
  using json::field;
  return json::compiled_apart(
      json::record<SavedFile>("SavedFile", field("path", &SavedFile::path), field("name", &SavedFile::name)));
}

// ---- conversions

std::string write_recent_list_json(std::span<const RecentEntry> list);
std::expected<std::vector<RecentEntry>, json::JsonError> read_recent_list_json(std::string_view text);

std::string write_recovery_entry_json(const RecoveryEntry& entry);
std::expected<RecoveryEntry, json::JsonError> read_recovery_entry_json(std::string_view text);
std::expected<RecoveryEntry, json::JsonError> read_recovery_entry_tree(const json::JsonValue& value);
// The summary of a snapshot's text, checked by the same rules as the whole
// entry (every required key, the types, no repeated key) but with the
// document's string only stepped over, never copied.
std::expected<RecoverySummary, json::JsonError> read_recovery_summary_json(std::string_view text);
std::string write_recovery_summaries_json(std::span<const RecoverySummary> list);

std::string write_file_data_json(const FileData& file);
std::string write_saved_file_json(const SavedFile& file);

}  // namespace dravo::session

DRAVO_JSON_EXTERN(dravo::session::RecentEntry);
DRAVO_JSON_EXTERN(dravo::session::RecoveryEntry);
DRAVO_JSON_EXTERN(dravo::session::RecoverySummary);
DRAVO_JSON_EXTERN(dravo::session::FileData);
DRAVO_JSON_EXTERN(dravo::session::SavedFile);
