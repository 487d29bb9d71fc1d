#pragma once
// The JSON form of stored media: the presentation's "media" list, one object
// {"id", "contentType", "data"} per entry in ascending id order, and inline
// media {"contentType", "data"}; the bytes are strict padded base64, decoded
// as soon as they are read (a bad text fails with the decoder's message).
// Objects take their keys in any order (unknown keys skipped, repeated keys
// refused); arrays give the values in that order, all required.

#include <expected>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "coremodel/media/media_store.hpp"

namespace dravo {

// Appends the whole media table as a JSON array.
void write_media_json(const MediaStore& store, std::string& out);

// One entry {"id","contentType","data"}, and the inline {"contentType","data"}.
void write_media_entry_json(MediaId id, std::string_view content_type, ByteView data, std::string& out);
void write_inline_media_json(std::string_view content_type, ByteView data, std::string& out);

std::expected<MediaEntry, json::JsonError> read_media_entry_json(const json::JsonValue& value);
std::expected<Media, json::JsonError> read_media_json(const json::JsonValue& value);

}  // namespace dravo

namespace dravo::json {

// Error texts name the records "struct MediaEntry" and "struct Media".
template <>
struct Codec<MediaEntry> {
  static void write(std::string& out, const MediaEntry& v);
  static bool read(TextReader& r, MediaEntry& out);
  static bool read(TreeReader& t, const JsonValue& j, MediaEntry& out);
};

// The media table as the presentation's "media" list: read as a list of
// entries, written in ascending id order.
template <>
struct Codec<MediaStore> {
  static void write(std::string& out, const MediaStore& v) { write_media_json(v, out); }
  static bool read(TextReader& r, MediaStore& out);
  static bool read(TreeReader& t, const JsonValue& j, MediaStore& out);
};

template <>
struct Codec<Media> {
  static void write(std::string& out, const Media& v);
  static bool read(TextReader& r, Media& out);
  static bool read(TreeReader& t, const JsonValue& j, Media& out);
};

}  // namespace dravo::json
