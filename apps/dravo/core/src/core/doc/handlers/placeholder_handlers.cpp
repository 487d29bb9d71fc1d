#include "core/doc/handlers/placeholder_handlers.hpp"

#include <algorithm>
#include <limits>

#include "base/try.hpp"
#include "model/design/default_master.hpp"
#include "core/doc/design_support.hpp"

namespace dravo::core {
namespace {

using enum PlaceholderKind;

bool is_title_kind(PlaceholderKind k) { return k == title || k == centeredTitle; }

// One above the number, refused rather than wrapping round to 0 (the
// title's idx).
std::expected<std::uint32_t, CoreError> idx_after(std::uint32_t highest) {
  if (highest == std::numeric_limits<std::uint32_t>::max())
    return std::unexpected(invalid_command("no placeholder idx is left after " + decimal(highest)));
  return highest + 1;
}

std::uint32_t highest_idx(const std::vector<PlaceholderDef>& placeholders) {
  std::uint32_t highest = 0;
  for (const PlaceholderDef& d : placeholders) highest = std::max(highest, d.idx);
  return highest;
}

bool idx_taken(const std::vector<PlaceholderDef>& placeholders, std::uint32_t idx) {
  return std::any_of(placeholders.begin(), placeholders.end(), [&](const PlaceholderDef& d) { return d.idx == idx; });
}

std::expected<std::uint32_t, CoreError> master_idx(const SlideMaster& master, PlaceholderKind kind) {
  if (kind != title && kind != body && kind != dateTime && kind != footer && kind != slideNumber)
    return std::unexpected(invalid_command("the master takes no " + placeholder_kind_label(kind) + " placeholder"));
  if (placeholder_position(master.placeholders, kind, std::nullopt))
    return std::unexpected(
        invalid_command("the master already has a " + placeholder_kind_label(kind) + " placeholder"));
  if (kind == title) return 0;
  if (master.placeholders.empty()) return 1;
  return idx_after(highest_idx(master.placeholders));
}

std::expected<std::uint32_t, CoreError> layout_idx(const Layout& layout, PlaceholderKind kind) {
  const auto& list = layout.placeholders;
  if (is_title_kind(kind)) {
    if (std::any_of(list.begin(), list.end(), [](const PlaceholderDef& d) { return is_title_kind(d.kind); }))
      return std::unexpected(invalid_command("the layout already has a title"));
    return 0;
  }
  const std::uint32_t own = kind == dateTime ? 10 : kind == footer ? 11 : kind == slideNumber ? 12 : 0;
  if (own != 0 && !idx_taken(list, own)) return own;
  return idx_after(std::max<std::uint32_t>(12, highest_idx(list)));
}

// What a new placeholder of the kind starts from: the master's placeholder
// of its class without its levels and prompt, else the first level of its
// text style with the standard body settings.
PlaceholderDef placeholder_start(const SlideMaster& master, PlaceholderKind kind) {
  if (const PlaceholderDef* from = find_placeholder_by_type(master.placeholders, kind)) {
    PlaceholderDef d = *from;
    d.levels.clear();
    d.prompt.reset();
    return d;
  }
  PlaceholderDef d;
  auto [run, paragraph] = placeholder_text_style(master.text_styles, kind);
  d.run_defaults = std::move(run);
  d.paragraph_defaults = std::move(paragraph);
  d.body_defaults = BodyProps{};
  d.body_defaults.insets = Insets{91440, 45720, 91440, 45720};
  return d;
}

}  // namespace

EditResult handle_add_placeholder(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const AddPlaceholder& c = std::get<AddPlaceholder>(command);
  TRY(check_transform(c.transform));
  if (c.text_only && c.kind != body) return std::unexpected(invalid_command("only body placeholders can be text only"));
  RestoreDesign snapshot = design_snapshot(p);
  std::vector<PlaceholderDef>* list = &p.master.placeholders;
  std::uint32_t idx = 0;
  if (const auto* kind = std::get_if<LayoutRef>(&c.target)) {
    Layout* layout = TRY(find_target_layout(p, kind->kind));
    idx = TRY(layout_idx(*layout, c.kind));
    list = &layout->placeholders;
  } else {
    idx = TRY(master_idx(p.master, c.kind));
  }
  PlaceholderDef d = placeholder_start(p.master, c.kind);
  d.kind = c.kind;
  d.idx = idx;
  d.transform = c.transform;
  d.vertical = false;
  d.text_only = c.text_only;
  d.prompt.reset();
  list->push_back(std::move(d));
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_remove_placeholder(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const RemovePlaceholder& c = std::get<RemovePlaceholder>(command);
  RestoreDesign snapshot = design_snapshot(p);
  std::vector<PlaceholderDef>* list = TRY(target_placeholders(p, c.target));
  const auto at = placeholder_position(*list, c.placeholder, c.idx);
  if (!at)
    return std::unexpected(
        invalid_command("no " + placeholder_kind_label(c.placeholder) + " placeholder to remove"));
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(*at));
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

EditResult handle_set_placeholder_prompt(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetPlaceholderPrompt& c = std::get<SetPlaceholderPrompt>(command);
  RestoreDesign snapshot = design_snapshot(p);
  std::vector<PlaceholderDef>* list = TRY(target_placeholders(p, c.target));
  const auto at = placeholder_position(*list, c.placeholder, c.idx);
  if (!at) return std::unexpected(invalid_command("no " + placeholder_kind_label(c.placeholder) + " placeholder"));
  PlaceholderDef& d = (*list)[*at];
  if (d.kind == dateTime || d.kind == footer || d.kind == slideNumber)
    return std::unexpected(invalid_command("date, footer and slide number take no prompt"));
  d.prompt = c.prompt;
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

}  // namespace dravo::core
