/*
 * Finds shapes across the slides and carries bytes from base64 text into the media store. What
 * store_bytes returns goes, together with the edit's result, to settle_stored_media, whose
 * clean-up depends on the flag telling a new entry from one already there.
 */
#include "core/doc/media_rule.hpp"

#include <utility>
#include <vector>

#include "coremodel/media/base64.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {

Shape* live_shape(Presentation& p, NodeId id) {
  for (Slide& s : p.slides)
    if (Shape* found = shape_tree_find_mut(s.shapes, id)) return found;
  return nullptr;
}

Slide* live_slide_of_shape(Presentation& p, NodeId id) {
  for (Slide& s : p.slides)
    if (shape_tree_find(s.shapes, id)) return &s;
  return nullptr;
}

std::expected<Bytes, CoreError> decode_payload_bytes(std::string_view text) {
  auto bytes = base64_decode_strict(text);
  if (!bytes) return std::unexpected(error::BadRequest{"invalid base64: " + base64_error_message(bytes.error())});
  return std::move(*bytes);
}

std::expected<StoredBytes, CoreError> store_bytes(Presentation& p, std::string content_type, Bytes bytes) {
  const std::size_t before = p.media.size();
  auto id = p.media.insert(std::move(content_type), std::move(bytes));
  if (!id) return std::unexpected(invalid_command(media_store_error_message(id.error())));
  return StoredBytes{*id, p.media.size() != before};
}

EditResult settle_stored_media(Presentation& p, const StoredBytes& stored, EditResult result) {
  if (!result) {
    // An entry that was there before the command may be used by other shapes, so it stays.
    if (stored.added) (void)p.media.remove(stored.id);
    return result;
  }
  if (!stored.added) return result;
  std::vector<DravoCommand> commands;
  // The edit's own inverse comes first, so that the entry is removed after the edit that used it
  // is undone.
  commands.push_back(std::move(*result));
  commands.push_back(make_command(RemoveMedia{stored.id}));
  return compound_command(std::move(commands));
}

}  // namespace dravo::core
