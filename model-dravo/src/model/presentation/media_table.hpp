#pragma once
// The document's media table as the whole document carries it: read as a
// list of {"id", "contentType", "data"} entries into a media store, every
// item under the id it carries whatever the list's order; written in
// ascending id order. Pictures, fills, clips and sounds name media by these
// ids, so they are never renumbered. Two entries with the same id are
// refused: keeping one of them would silently drop the other's content.

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "json/json.hpp"
#include "coremodel/media/media_json.hpp"
#include "coremodel/media/media_store.hpp"

namespace dravo {

struct DocumentMedia {
  MediaStore store;

  friend bool operator==(const DocumentMedia&, const DocumentMedia&) = default;
};

// "media id {id} is listed twice" for the first id that occurs twice, or
// empty when every id occurs once.
inline std::string duplicate_media_id_message(const std::vector<MediaEntry>& entries) {
  std::vector<MediaId> ids;
  ids.reserve(entries.size());
  for (const auto& e : entries) ids.push_back(e.id);
  std::ranges::sort(ids);
  auto dup = std::ranges::adjacent_find(ids);
  if (dup == ids.end()) return {};
  return "media id " + std::to_string(*dup) + " is listed twice";
}

}  // namespace dravo

namespace dravo::json {

template <>
struct Codec<DocumentMedia> {
  static void write(std::string& out, const DocumentMedia& v) { write_media_json(v.store, out); }
  static bool read(TextReader& r, DocumentMedia& out) {
    std::vector<MediaEntry> entries;
    if (!Codec<std::vector<MediaEntry>>::read(r, entries)) return false;
    if (auto m = duplicate_media_id_message(entries); !m.empty()) return r.fail_here(std::move(m));
    out.store = MediaStore::from_entries(std::move(entries));
    return true;
  }
  static bool read(TreeReader& t, const JsonValue& j, DocumentMedia& out) {
    std::vector<MediaEntry> entries;
    if (!Codec<std::vector<MediaEntry>>::read(t, j, entries)) return false;
    if (auto m = duplicate_media_id_message(entries); !m.empty()) return t.fail(std::move(m));
    out.store = MediaStore::from_entries(std::move(entries));
    return true;
  }
};

}  // namespace dravo::json
