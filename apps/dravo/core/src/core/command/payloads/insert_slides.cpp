/*
 * Turns a media store into a JSON array of entries and back. Both readers, from text and from a
 * parsed tree, fill a temporary list first and build the store only once the whole list is read,
 * so a failed read leaves the target's store as it was.
 */
#include "core/command/payloads/insert_slides.hpp"

#include <utility>

#include "core/command/payload_compile.hpp"
#include "json/compile.hpp"
#include "json/writer.hpp"
#include "coremodel/media/media_json.hpp"

namespace dravo::json {

void Codec<core::PayloadMedia>::write(std::string& out, const core::PayloadMedia& v) {
  put_char(out, '[');
  bool first = true;
  for (MediaId id : v.store.sorted_ids()) {
    const Media* m = v.store.get(id);
    // The comma goes before an entry, not after it, so an empty store gives [] and no comma trails
    // the last entry.
    if (!first) put_char(out, ',');
    first = false;
    Codec<MediaEntry>::write(out, MediaEntry{id, m->content_type, m->data});
  }
  put_char(out, ']');
}

bool Codec<core::PayloadMedia>::read(TextReader& r, core::PayloadMedia& out) {
  std::vector<MediaEntry> entries;
  if (!Codec<std::vector<MediaEntry>>::read(r, entries)) return false;
  out.store = MediaStore::from_entries(std::move(entries));
  return true;
}

bool Codec<core::PayloadMedia>::read(TreeReader& t, const JsonValue& j, core::PayloadMedia& out) {
  std::vector<MediaEntry> entries;
  if (!Codec<std::vector<MediaEntry>>::read(t, j, entries)) return false;
  out.store = MediaStore::from_entries(std::move(entries));
  return true;
}

}  // namespace dravo::json

DRAVO_JSON_COMPILE(dravo::core::InsertSlides);

// Read and written inside their commands.
DRAVO_CORE_PAYLOAD(dravo::core::InsertSlides);
