#pragma once
// What the handlers that store bytes share: the live shape of an id, bytes
// decoded from base64 text, storing them, and the rule that an entry the
// store gained is taken out again when the command fails and otherwise
// removed by the inverse.

#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "core/doc/edit_support.hpp"

namespace dravo::core {

// The shape with the id on any slide, at any depth, or null.
Shape* live_shape(Presentation& p, NodeId id);
// The slide whose tree holds the shape, or null.
Slide* live_slide_of_shape(Presentation& p, NodeId id);

// BadRequest "invalid base64: {}" with the codec's message.
std::expected<Bytes, CoreError> decode_payload_bytes(std::string_view text);

struct StoredBytes {
  std::uint32_t id = 0;
  bool added = false;  // false: equal content with the same type was there
};
// The bytes moved into the store under the content type.
std::expected<StoredBytes, CoreError> store_bytes(Presentation& p, std::string content_type, Bytes bytes);

// A failed edit takes out the entry it added; a successful one that added
// an entry gets compound [its inverse, removeMedia].
EditResult settle_stored_media(Presentation& p, const StoredBytes& stored, EditResult result);

}  // namespace dravo::core
