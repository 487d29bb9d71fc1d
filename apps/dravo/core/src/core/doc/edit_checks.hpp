#pragma once
// Checks and helpers several edit handlers share: the character range of a
// paragraph, link addresses, media stored from base64 text, and the
// numbering of placeholder shapes put onto a slide without ids.

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "core/doc/edit_support.hpp"

namespace dravo::core {

// The shape exists (UnknownShape), is an auto shape with text ("shape {}
// has no text"), has the paragraph, and from <= to <= its length in
// Unicode scalar values (BadOffset otherwise, length 0 for a missing
// paragraph).
std::expected<void, CoreError> check_text_range(const Presentation& p, NodeId shape, std::uint32_t paragraph,
                                                std::uint32_t from, std::uint32_t to);

// No link, a link that is not a URL, or a URL with something besides white
// space passes; otherwise "a hyperlink needs an address".
std::expected<void, CoreError> check_hyperlink_address(const std::optional<Hyperlink>& link);

struct StoredMedia {
  std::uint32_t id = 0;
  bool added = false;  // the store gained an entry (false: equal content was there)
};
// Decodes the text (BadRequest "invalid base64: {}") and stores the bytes.
std::expected<StoredMedia, CoreError> store_media_base64(Presentation& p, std::string content_type,
                                                         std::string_view bytes_base64);

// Every top-level shape of the slide with id 0, in order, gets the next id
// and, when unnamed, its default name.
std::expected<void, CoreError> number_new_shapes(Presentation& p, NodeId slide);

}  // namespace dravo::core
