/*
 * Checks and helpers that edit handlers run against a Presentation before or while changing it,
 * each reporting refusal as a CoreError in std::expected. The range and link checks only read,
 * while storing media and numbering shapes change the presentation they are given. Lookups go
 * through the model's find functions, so a bad id comes back as an error and not as a null
 * pointer.
 */
#include "core/doc/edit_checks.hpp"

#include "core/doc/new_ids.hpp"
#include "coremodel/media/base64.hpp"
#include "model/presentation/lookups.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/shape/shape_tree.hpp"
#include "core/text/char_offsets.hpp"

namespace dravo::core {

std::expected<void, CoreError> check_text_range(const Presentation& p, NodeId shape, std::uint32_t paragraph,
                                                std::uint32_t from, std::uint32_t to) {
  const Shape* s = find_shape(p, shape);
  if (!s) return std::unexpected(error::UnknownShape{shape});
  const auto* a = std::get_if<ShapeAuto>(&s->kind);
  if (!a || !a->text) return std::unexpected(invalid_command("shape " + decimal(shape) + " has no text"));
  // The count itself is already out of range: with two paragraphs, index 2 is refused.
  if (paragraph >= a->text->paragraphs.size())
    return std::unexpected(error::BadOffset{paragraph, from, to, 0, shape});
  std::uint64_t length = 0;
  for (const TextRun& run : a->text->paragraphs[paragraph].runs) length += scalar_length(run.text);
  // An empty range passes, even at the very end: with length 6, 6..6 is allowed and 6..7 is not.
  if (from > to || to > length) return std::unexpected(error::BadOffset{paragraph, from, to, length, shape});
  return {};
}

std::expected<void, CoreError> check_hyperlink_address(const std::optional<Hyperlink>& link) {
  if (link && is_blank_url(*link)) return std::unexpected(invalid_command("a hyperlink needs an address"));
  return {};
}

std::expected<StoredMedia, CoreError> store_media_base64(Presentation& p, std::string content_type,
                                                         std::string_view bytes_base64) {
  auto bytes = base64_decode_strict(bytes_base64);
  if (!bytes) return std::unexpected(error::BadRequest{"invalid base64: " + base64_error_message(bytes.error())});
  // The insert hands back an id whether or not it added anything, so only the size before and
  // after tells the two apart.
  const std::size_t before = p.media.size();
  auto id = p.media.insert(std::move(content_type), std::move(*bytes));
  if (!id) return std::unexpected(invalid_command(media_store_error_message(id.error())));
  return StoredMedia{*id, p.media.size() != before};
}

std::expected<void, CoreError> number_new_shapes(Presentation& p, NodeId slide) {
  if (!find_slide(p, slide)) return std::unexpected(error::UnknownSlide{slide});
  for (Shape& s : find_slide(p, slide)->shapes) {
    // Id 0 marks a shape not yet numbered; members inside a group are not visited.
    if (s.id != 0) continue;
    auto id = allocate_node_id(p.next_id);
    if (!id) return std::unexpected(invalid_command(ids_exhausted_message(id.error())));
    s.id = *id;
    ensure_shape_name(s);
  }
  return {};
}

}  // namespace dravo::core
