#pragma once
// Media bytes inside the model's JSON: written as strict, padded standard
// base64 text; read through the strict decoder, whose message is the reading
// error. A byte list of its own type so that it never takes the JSON form of
// a list of integers.

#include <string>
#include <utility>

#include "base/bytes.hpp"
#include "json/codec.hpp"

namespace dravo {

struct MediaBytes : Bytes {
  using Bytes::Bytes;
  MediaBytes() = default;
  explicit MediaBytes(Bytes b) : Bytes(std::move(b)) {}
};

}  // namespace dravo

namespace dravo::json {

template <>
struct Codec<MediaBytes> {
  static void write(std::string& out, const MediaBytes& v);
  static bool read(TextReader& r, MediaBytes& out);
  static bool read(TreeReader& t, const JsonValue& j, MediaBytes& out);
};

}  // namespace dravo::json
