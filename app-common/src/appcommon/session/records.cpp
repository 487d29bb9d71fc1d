/*
 * Maps the session's records to and from JSON text through the json library's codecs. Most
 * functions are thin calls into it, and the list writers join their elements into one array. A
 * recovery summary is read through RecoveryHeader, which checks the document's string but does not
 * store it, so making a summary does not copy the document.
 */
#include "appcommon/session/records.hpp"

#include "base/try.hpp"
#include "json/compile.hpp"
#include "json/json.hpp"

DRAVO_JSON_COMPILE(dravo::session::RecentEntry);
DRAVO_JSON_COMPILE(dravo::session::RecoveryEntry);
DRAVO_JSON_COMPILE(dravo::session::RecoverySummary);
DRAVO_JSON_COMPILE(dravo::session::FileData);
DRAVO_JSON_COMPILE(dravo::session::SavedFile);

namespace dravo::session {

namespace {

// A string member whose content is checked as the reader checks every
// string (escapes, UTF-8, no raw control bytes) and then dropped.
struct SkippedString {
  friend bool operator==(SkippedString, SkippedString) = default;
};

}  // namespace
}  // namespace dravo::session

namespace dravo::json {

template <>
struct Codec<session::SkippedString> {
  // The content is gone by now, so a header written out would carry an empty document; the
  // functions below only read headers.
  static void write(std::string& out, const session::SkippedString&) { out += "\"\""; }
  static bool read(TextReader& r, session::SkippedString&) {
    const int c = r.peek_ws();
    if (c == '"') {
      r.bump();
      return r.skip_string();
    }
    // A negative character means that the text has ended, which gets the message for cut-off text;
    // any other character here begins a value of the wrong type.
    if (c < 0) return r.fail_peek("EOF while parsing a value");
    return r.invalid_type([] { return std::string("a string"); });
  }
  static bool read(TreeReader& t, const JsonValue& j, session::SkippedString&) {
    if (j.is_string()) return true;
    return t.fail(msg::invalid_type(describe(j), "a string"));
  }
};

}  // namespace dravo::json

namespace dravo::session {
namespace {

// The snapshot's keys, in its order, with the document stepped over.
struct RecoveryHeader {
  std::string id;
  std::optional<std::string> name;
  double saved_at = 0;
  std::uint64_t revision = 0;
  SkippedString json;
  friend bool operator==(const RecoveryHeader&, const RecoveryHeader&) = default;
};

// Only the name is declared optional. The json member stays declared although its content is
// dropped, so that a snapshot whose document is not a string is still refused.
constexpr auto json_declaration(json::For<RecoveryHeader>) {
  using json::field;
  return json::record<RecoveryHeader>(
      "RecoveryEntry", field("id", &RecoveryHeader::id), field("name", &RecoveryHeader::name).optional(),
      field("savedAt", &RecoveryHeader::saved_at), field("revision", &RecoveryHeader::revision),
      field("json", &RecoveryHeader::json));
}

}  // namespace

}  // namespace dravo::session


namespace dravo::session {

namespace {

// The comma goes before each element but the first, so an empty list gives "[]" and two entries
// give a single comma.
template <class T>
std::string write_list_json(std::span<const T> list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    json::write_json(out, list[i]);
  }
  out += ']';
  return out;
}

}  // namespace

std::string write_recent_list_json(std::span<const RecentEntry> list) { return write_list_json(list); }

std::expected<std::vector<RecentEntry>, json::JsonError> read_recent_list_json(std::string_view text) {
  return json::read_json_text<std::vector<RecentEntry>>(text);
}

std::string write_recovery_entry_json(const RecoveryEntry& entry) { return json::to_json(entry); }

std::expected<RecoveryEntry, json::JsonError> read_recovery_entry_json(std::string_view text) {
  return json::read_json_text<RecoveryEntry>(text);
}

std::expected<RecoveryEntry, json::JsonError> read_recovery_entry_tree(const json::JsonValue& value) {
  return json::read_json_tree<RecoveryEntry>(value);
}

std::expected<RecoverySummary, json::JsonError> read_recovery_summary_json(std::string_view text) {
  // What is saved is the copy, not the scan: the document is still walked to its closing quote,
  // and a bad escape inside it fails the summary through TRY.
  auto header = TRY(json::read_json_text<RecoveryHeader>(text));
  return RecoverySummary{std::move(header.id), std::move(header.name), header.saved_at, header.revision};
}

std::string write_recovery_summaries_json(std::span<const RecoverySummary> list) { return write_list_json(list); }

std::string write_file_data_json(const FileData& file) { return json::to_json(file); }
std::string write_saved_file_json(const SavedFile& file) { return json::to_json(file); }

}  // namespace dravo::session
