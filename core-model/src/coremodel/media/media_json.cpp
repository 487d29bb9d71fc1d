/*
 * Turns stored and inline media into JSON text and back. Writing appends straight to the caller's
 * string, with the punctuation spelled out by hand. Reading fills private field records, whose
 * data member has a codec of its own, and then moves the finished members into the public type.
 * Text and tree input take parallel paths over the same records. The member names stand both in
 * the writers and in the declarations, so a change to one needs the other.
 */
#include "coremodel/media/media_json.hpp"

#include <utility>
#include <vector>

#include "json/writer.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo {
namespace {

// The bytes of a "data" member as they are read: base64 text, decoded.
struct Base64Data {
  Bytes bytes;
};

// The members of the two records as they are read.
struct EntryFields {
  MediaId id = 0;
  std::string content_type;
  Base64Data data;
};
struct InlineFields {
  std::string content_type;
  Base64Data data;
};

// The order of the fields is part of the format: the array form [5,"audio/wav","UklGRg=="] is
// matched to them by position.
constexpr auto json_declaration(json::For<EntryFields>) {
  using json::field;
  return json::record<EntryFields>("MediaEntry", field("id", &EntryFields::id),
                                   field("contentType", &EntryFields::content_type),
                                   field("data", &EntryFields::data));
}
constexpr auto json_declaration(json::For<InlineFields>) {
  using json::field;
  return json::record<InlineFields>("Media", field("contentType", &InlineFields::content_type),
                                    field("data", &InlineFields::data));
}

// Leaves the braces to the caller, which lets the entry form put its id and a comma in front.
void append_members(std::string_view content_type, ByteView data, std::string& out) {
  out += "\"contentType\":";
  json::append_string(out, content_type);
  // Base64 text needs no escaping.
  out += ",\"data\":\"";
  base64_encode_append(data, out);
  out += '"';
}

}  // namespace
}  // namespace dravo

namespace dravo::json {

// Has to stay ahead of the record reads below, which reach it for the data member: a
// specialization must be declared before the first use that would instantiate it.
template <>
struct Codec<Base64Data> {
  static void write(std::string& out, const Base64Data& v) {
    out.push_back('"');
    base64_encode_append(v.bytes, out);
    out.push_back('"');
  }
  // Decoded where the reader holds the text, without a copy of its own.
  static bool read(TextReader& r, Base64Data& out) {
    std::string_view text;
    if (!Codec<std::string>::read_view(r, text)) return false;
    // The string has been consumed by now, so the error points at its closing quote: column 31 for
    // {"contentType":"t","data":"YWI"}.
    if (auto ok = base64_decode_strict_into(text, out.bytes); !ok) return r.fail_here(base64_error_message(ok.error()));
    return true;
  }
  static bool read(TreeReader& t, const JsonValue& j, Base64Data& out) {
    if (!j.is_string()) {
      std::string ignored;
      return Codec<std::string>::read(t, j, ignored);  // fails with the type message
    }
    if (auto ok = base64_decode_strict_into(j.as_string(), out.bytes); !ok)
      return t.fail(base64_error_message(ok.error()));
    return true;
  }
};

void Codec<MediaEntry>::write(std::string& out, const MediaEntry& v) {
  write_media_entry_json(v.id, v.content_type, v.data, out);
}
bool Codec<MediaEntry>::read(TextReader& r, MediaEntry& out) {
  EntryFields f;
  if (!Codec<EntryFields>::read(r, f)) return false;
  // Assigned only after the whole record has been read, so a failed read leaves the target as it
  // was.
  out = MediaEntry{f.id, std::move(f.content_type), std::move(f.data.bytes)};
  return true;
}
bool Codec<MediaEntry>::read(TreeReader& t, const JsonValue& j, MediaEntry& out) {
  EntryFields f;
  if (!Codec<EntryFields>::read(t, j, f)) return false;
  out = MediaEntry{f.id, std::move(f.content_type), std::move(f.data.bytes)};
  return true;
}

bool Codec<MediaStore>::read(TextReader& r, MediaStore& out) {
  std::vector<MediaEntry> entries;
  if (!Codec<std::vector<MediaEntry>>::read(r, entries)) return false;
  // An id repeated in the list is not an error here: the later entry replaces the earlier one.
  // Nothing is hashed yet; that waits for the first insert.
  out = MediaStore::from_entries(std::move(entries));
  return true;
}
bool Codec<MediaStore>::read(TreeReader& t, const JsonValue& j, MediaStore& out) {
  std::vector<MediaEntry> entries;
  if (!Codec<std::vector<MediaEntry>>::read(t, j, entries)) return false;
  out = MediaStore::from_entries(std::move(entries));
  return true;
}

void Codec<Media>::write(std::string& out, const Media& v) { write_inline_media_json(v.content_type, v.data, out); }
bool Codec<Media>::read(TextReader& r, Media& out) {
  InlineFields f;
  if (!Codec<InlineFields>::read(r, f)) return false;
  out = Media{std::move(f.content_type), std::move(f.data.bytes)};
  return true;
}
bool Codec<Media>::read(TreeReader& t, const JsonValue& j, Media& out) {
  InlineFields f;
  if (!Codec<InlineFields>::read(t, j, f)) return false;
  out = Media{std::move(f.content_type), std::move(f.data.bytes)};
  return true;
}

}  // namespace dravo::json

namespace dravo {

void write_media_entry_json(MediaId id, std::string_view content_type, ByteView data, std::string& out) {
  out += "{\"id\":";
  json::append_u64(out, id);
  out += ',';
  append_members(content_type, data, out);
  out += '}';
}

void write_inline_media_json(std::string_view content_type, ByteView data, std::string& out) {
  out += '{';
  append_members(content_type, data, out);
  out += '}';
}

void write_media_json(const MediaStore& store, std::string& out) {
  out += '[';
  bool first = true;
  // The store's map has no order of its own, so sorting is what makes equal stores give equal
  // text.
  for (MediaId id : store.sorted_ids()) {
    if (!first) out += ',';
    first = false;
    // Never null: the ids were taken from this same store, which does not change during the loop.
    const Media& m = *store.get(id);
    write_media_entry_json(id, m.content_type, m.data, out);
  }
  out += ']';
}

std::expected<MediaEntry, json::JsonError> read_media_entry_json(const json::JsonValue& value) {
  return json::read_json_tree<MediaEntry>(value);
}

std::expected<Media, json::JsonError> read_media_json(const json::JsonValue& value) {
  return json::read_json_tree<Media>(value);
}

}  // namespace dravo
