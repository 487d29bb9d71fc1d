#pragma once
// The default slide master's placeholders for a slide size, and the helpers
// that read a master's text styles and placeholders: which text-style list
// serves a placeholder kind, which placeholder stands for a kind, and how a
// placeholder's per-level list grows and shrinks.
//
// Placeholder classes: centeredTitle counts as title; subtitle, picture,
// chart and table count as body; every other kind is its own class.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "model/design/placeholder_def.hpp"
#include "model/design/text_styles.hpp"
#include "model/transform/transform.hpp"

namespace dravo {

// The reference slide that frames are given for.
inline constexpr std::int64_t kReferenceSlideWidth = 12192000;
inline constexpr std::int64_t kReferenceSlideHeight = 6858000;

// A horizontal or vertical value of the reference slide scaled to a slide
// of the given width or height, rounded half up (128-bit arithmetic, floor
// division).
std::int64_t scale_frame_x(std::int64_t v, std::int64_t width);
std::int64_t scale_frame_y(std::int64_t v, std::int64_t height);
// A frame of the reference slide scaled; rotation 0, no flips.
Transform scaled_frame(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, std::int64_t width,
                       std::int64_t height);

PlaceholderKind placeholder_class(PlaceholderKind kind);

enum class TextStyleList : std::uint8_t { title, body, other };
// title serves title and centeredTitle; body serves subtitle, body,
// picture, chart and table; other the date, footer and slide number.
TextStyleList text_style_list_for(PlaceholderKind kind);
const std::vector<LevelStyle>& text_style_list(const TextStyles& styles, TextStyleList list);

// The five placeholders of the default master (title, body, date, footer,
// slide number), their frames scaled to the slide size, their text from
// level 0 of default_text_style.
std::vector<PlaceholderDef> default_master_placeholders(std::int64_t width, std::int64_t height);

// True when the level sets nothing.
bool text_style_is_default(const LevelStyle& level);

// A copy of level n of the list; past the end the last level; a level that
// sets nothing when the list is empty.
LevelStyle master_text_level(const TextStyles& styles, TextStyleList list, std::size_t n);

// The run and paragraph properties of the first level of the list that
// serves the kind; nothing set when that list is empty.
std::pair<RunProperties, TextParagraphProps> placeholder_text_style(const TextStyles& styles, PlaceholderKind kind);

// The first placeholder whose kind is the class of `kind`.
const PlaceholderDef* find_placeholder_by_type(std::span<const PlaceholderDef> placeholders, PlaceholderKind kind);

// The level record of text level n (1 to 8) of the placeholder, appending
// levels that set nothing until it exists; null for 0 and above 8.
LevelStyle* placeholder_level_slot(PlaceholderDef& placeholder, std::size_t n);

// Drops trailing levels that set nothing.
void trim_empty_levels(PlaceholderDef& placeholder);

// The placeholder that one of that kind and index inherits from: with an
// index, the first of that index in the same class; then the first of
// exactly that kind; then the first of the same class.
const PlaceholderDef* find_master_placeholder(std::span<const PlaceholderDef> placeholders, PlaceholderKind kind,
                                              std::optional<std::uint32_t> idx);

}  // namespace dravo
