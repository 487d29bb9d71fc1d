/*
 * Turns a style number into a list and a 0-based position, then into a pointer into the caller's
 * scheme, which must outlive the result.
 */
#include "model/background/background.hpp"

namespace dravo {

BackgroundStylePick background_style_pick(std::uint32_t index) {
  using List = BackgroundStylePick::List;
  // These two go first: 0 would wrap in index - 1, and 1000 would land in FillStyles at position
  // 999.
  if (index == 0 || index == 1000) return {List::None, 0};
  if (index > 1000) return {List::BgFillStyles, static_cast<std::size_t>(index - 1001)};
  return {List::FillStyles, static_cast<std::size_t>(index - 1)};
}

BackgroundStyleFill background_style_fill(const FormatScheme& scheme, std::uint32_t index) {
  using List = BackgroundStylePick::List;
  const BackgroundStylePick pick = background_style_pick(index);
  if (pick.list == List::None) return {true, nullptr};
  const auto& list = pick.list == List::BgFillStyles ? scheme.bg_fill_styles : scheme.fill_styles;
  if (list.empty()) return {false, nullptr};
  const std::size_t at = pick.position < list.size() ? pick.position : list.size() - 1;
  return {false, &list[at]};
}

}  // namespace dravo
