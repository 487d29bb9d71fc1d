#include <utility>

#include "base/try.hpp"
#include "model/design/default_master.hpp"
#include "core/doc/design_support.hpp"
#include "core/doc/handlers/placeholder_handlers.hpp"
#include "core/doc/slide_frame.hpp"
#include "model/patch/apply_patch.hpp"
#include "model/presentation/lookups.hpp"

namespace dravo::core {
namespace {

using enum PlaceholderKind;

constexpr std::int64_t kMarginLimit = 51206400;

// The text part of an edit at one outline level.
struct TextPart {
  std::uint8_t level = 0;
  std::optional<RunProperties> run;
  std::optional<TextParagraphPatch> paragraph;
  std::optional<std::int64_t> margin_left;
  std::optional<std::int64_t> indent;
};

std::expected<void, CoreError> check_margins(const TextPart& t) {
  if (t.margin_left && (*t.margin_left < 0 || *t.margin_left > kMarginLimit))
    return std::unexpected(invalid_command("left margin out of range"));
  if (t.indent && (*t.indent < -kMarginLimit || *t.indent > kMarginLimit))
    return std::unexpected(invalid_command("indent out of range"));
  return {};
}

std::vector<LevelStyle>& style_list(TextStyles& styles, TextStyleList list) {
  switch (list) {
    case TextStyleList::title: return styles.title;
    case TextStyleList::body: return styles.body;
    case TextStyleList::other: break;
  }
  return styles.other;
}

TextStyleList list_of(MasterTextKind which) {
  switch (which) {
    case MasterTextKind::title: return TextStyleList::title;
    case MasterTextKind::body: return TextStyleList::body;
    case MasterTextKind::other: break;
  }
  return TextStyleList::other;
}

void lay_text_over(LevelStyle& style, const TextPart& t) {
  if (t.run) run_props_overlay(style.run, *t.run);
  if (t.paragraph) apply_paragraph_patch(*t.paragraph, style.paragraph);
  style.paragraph.level = 0;
  if (t.margin_left) style.margin_left = t.margin_left;
  if (t.indent) style.indent = t.indent;
}

// The fields of `value` that are set and differ from `base`.
RunProperties run_props_diff(const RunProperties& value, const RunProperties& base) {
  RunProperties out;
  auto keep = [](auto& o, const auto& v, const auto& b) {
    if (v && v != b) o = v;
  };
  keep(out.font, value.font, base.font);
  keep(out.size, value.size, base.size);
  keep(out.bold, value.bold, base.bold);
  keep(out.italic, value.italic, base.italic);
  keep(out.underline, value.underline, base.underline);
  keep(out.strike, value.strike, base.strike);
  keep(out.color, value.color, base.color);
  keep(out.highlight, value.highlight, base.highlight);
  keep(out.vertical_align, value.vertical_align, base.vertical_align);
  keep(out.small_caps, value.small_caps, base.small_caps);
  keep(out.all_caps, value.all_caps, base.all_caps);
  keep(out.double_strike, value.double_strike, base.double_strike);
  keep(out.char_spacing, value.char_spacing, base.char_spacing);
  keep(out.scale, value.scale, base.scale);
  keep(out.kerning, value.kerning, base.kerning);
  keep(out.position, value.position, base.position);
  keep(out.outline, value.outline, base.outline);
  keep(out.shadow, value.shadow, base.shadow);
  keep(out.emboss, value.emboss, base.emboss);
  keep(out.imprint, value.imprint, base.imprint);
  keep(out.hidden, value.hidden, base.hidden);
  keep(out.rtl, value.rtl, base.rtl);
  return out;
}

TextParagraphProps paragraph_props_diff(const TextParagraphProps& value, const TextParagraphProps& base) {
  TextParagraphProps out;
  auto keep = [](auto& o, const auto& v, const auto& b) {
    if (v && v != b) o = v;
  };
  keep(out.alignment, value.alignment, base.alignment);
  keep(out.bullet, value.bullet, base.bullet);
  keep(out.spacing_before, value.spacing_before, base.spacing_before);
  keep(out.spacing_after, value.spacing_after, base.spacing_after);
  keep(out.line_spacing, value.line_spacing, base.line_spacing);
  return out;
}

void paragraph_props_overlay(TextParagraphProps& base, const TextParagraphProps& overlay) {
  auto over = [](auto& b, const auto& o) {
    if (o) b = o;
  };
  over(base.alignment, overlay.alignment);
  over(base.bullet, overlay.bullet);
  over(base.spacing_before, overlay.spacing_before);
  over(base.spacing_after, overlay.spacing_after);
  over(base.line_spacing, overlay.line_spacing);
}

// A given transform and body replace the placeholder's; the run and the
// paragraph are laid over its level-0 defaults.
void lay_patch_over(PlaceholderDef& d, const PlaceholderPatch& patch) {
  if (patch.transform) d.transform = *patch.transform;
  if (patch.body) d.body_defaults = *patch.body;
  if (patch.run) run_props_overlay(d.run_defaults, *patch.run);
  if (patch.paragraph) apply_paragraph_patch(*patch.paragraph, d.paragraph_defaults);
}

struct LayoutChange {
  LayoutKind layout;
  PlaceholderDef before;
  PlaceholderDef after;
};

// A layout placeholder P that followed the master placeholder `before`
// follows it to `after` where it still agreed with it.
PlaceholderDef follow_master(const PlaceholderDef& p, const PlaceholderDef& before, const PlaceholderDef& after) {
  PlaceholderDef out = p;
  if (p.transform == before.transform) out.transform = after.transform;
  if (p.body_defaults == before.body_defaults) out.body_defaults = after.body_defaults;
  run_props_overlay(out.run_defaults, run_props_diff(after.run_defaults, before.run_defaults));
  run_props_overlay(out.run_defaults, run_props_diff(p.run_defaults, before.run_defaults));
  const std::uint8_t level = p.paragraph_defaults.level;
  paragraph_props_overlay(out.paragraph_defaults, paragraph_props_diff(after.paragraph_defaults, before.paragraph_defaults));
  paragraph_props_overlay(out.paragraph_defaults, paragraph_props_diff(p.paragraph_defaults, before.paragraph_defaults));
  out.paragraph_defaults.level = level;
  return out;
}

bool is_footer_kind(PlaceholderKind k) { return k == dateTime || k == footer || k == slideNumber; }
bool is_title_kind(PlaceholderKind k) { return k == title || k == centeredTitle; }

bool shape_matches(const Shape& s, const PlaceholderDef& d) {
  if (!s.placeholder) return false;
  const PlaceholderKind k = *s.placeholder;
  if (is_footer_kind(k) || is_footer_kind(d.kind)) {
    if (k != d.kind) return false;
  } else if (is_title_kind(k) != is_title_kind(d.kind)) {
    return false;
  }
  return s.placeholder_idx.value_or(0) == d.idx;
}

// The slides of the changed layouts (those using the document's own design)
// follow where their placeholders still sat and looked as the layout's did.
std::vector<Slide> follow_layout_placeholders(Presentation& p, const std::vector<LayoutChange>& changes,
                                              ChangeRecorder& r) {
  std::vector<NodeId> ids;
  for (const Slide& s : p.slides) {
    if (design_target_master(p, s.design).id) continue;
    for (const LayoutChange& c : changes)
      if (s.layout == c.layout) {
        ids.push_back(s.id);
        break;
      }
  }
  auto copies = snapshot_slides(p, ids);  // the ids were just read from the slides
  if (!copies) return {};
  for (Slide& slide : p.slides) {
    if (std::find(ids.begin(), ids.end(), slide.id) == ids.end()) continue;
    for (const LayoutChange& c : changes) {
      if (!(slide.layout == c.layout)) continue;
      for (Shape& s : slide.shapes) {
        if (!shape_matches(s, c.before)) continue;
        if (s.transform == c.before.transform) s.transform = c.after.transform;
        if (auto* a = std::get_if<ShapeAuto>(&s.kind); a && a->text && a->text->props == c.before.body_defaults)
          a->text->props = c.after.body_defaults;
      }
    }
  }
  finish_slide_frame(p, *copies, r);
  return std::move(*copies);
}

EditResult edit_text_style_level(Presentation& p, TextStyleList list, const TextPart& t, ChangeRecorder& r) {
  RestoreDesign snapshot = design_snapshot(p);
  std::vector<LevelStyle>& levels = style_list(p.master.text_styles, list);
  while (levels.size() <= t.level) levels.push_back(levels.empty() ? LevelStyle{} : levels.back());
  lay_text_over(levels[t.level], t);
  r.design_changed = true;
  return make_command(std::move(snapshot));
}

DravoCommand slides_and_design(std::vector<Slide> copies, RestoreDesign snapshot) {
  std::vector<DravoCommand> inverse;
  inverse.push_back(make_command(RestoreSlideContent{std::move(copies)}));
  inverse.push_back(make_command(std::move(snapshot)));
  return compound_command(std::move(inverse));
}

EditResult set_placeholder_props(Presentation& p, const DesignTarget& target, PlaceholderKind kind,
                                 std::optional<std::uint32_t> idx, const PlaceholderPatch& patch, ChangeRecorder& r) {
  if (patch.transform) TRY(check_transform(*patch.transform));
  const TextPart text{patch.level.value_or(0), patch.run, patch.paragraph, patch.margin_left, patch.indent};
  if (text.level > 8) return std::unexpected(invalid_command("text levels are 0\u20138"));
  TRY(check_margins(text));
  const auto* layout_ref = std::get_if<LayoutRef>(&target);
  const LayoutKind* layout_kind = layout_ref ? &layout_ref->kind : nullptr;

  if (!layout_kind && text.level > 0) {
    // Levels past the first belong to the master's text styles.
    DravoCommand styled = TRY(edit_text_style_level(p, text_style_list_for(kind), text, r));
    if (!patch.transform && !patch.body) return styled;
    PlaceholderPatch frame;
    frame.transform = patch.transform;
    frame.body = patch.body;
    auto framed = set_placeholder_props(p, target, kind, idx, frame, r);
    if (!framed) {
      put_back_design(p, std::get<RestoreDesign>(styled));
      return std::unexpected(std::move(framed).error());
    }
    std::vector<DravoCommand> inverse;
    inverse.push_back(std::move(*framed));
    inverse.push_back(std::move(styled));
    return compound_command(std::move(inverse));
  }
  if (layout_kind && text.level == 0 && (text.margin_left || text.indent))
    return std::unexpected(invalid_command("level 1 margins are the master text style's (setMasterTextStyle)"));

  RestoreDesign snapshot = design_snapshot(p);
  std::vector<LayoutChange> changes;
  if (!layout_kind) {
    const auto at = placeholder_position(p.master.placeholders, kind, idx);
    if (!at) return std::unexpected(invalid_command("the master has no " + placeholder_kind_label(kind) + " placeholder"));
    const SlideMaster old_master = p.master;
    const PlaceholderDef before = p.master.placeholders[*at];
    PlaceholderDef& changed = p.master.placeholders[*at];
    lay_patch_over(changed, patch);
    const PlaceholderDef after = changed;
    std::vector<LevelStyle>& levels = style_list(p.master.text_styles, text_style_list_for(kind));
    if (!levels.empty()) {
      LevelStyle& first = levels.front();
      if (!is_footer_kind(kind)) {
        if (patch.run) run_props_overlay(first.run, *patch.run);
        if (patch.paragraph) apply_paragraph_patch(*patch.paragraph, first.paragraph);
      }
      if (patch.margin_left) first.margin_left = patch.margin_left;
      if (patch.indent) first.indent = patch.indent;
    }
    for (Layout& layout : p.layouts) {
      for (PlaceholderDef& d : layout.placeholders) {
        const PlaceholderDef* source = find_placeholder_by_type(old_master.placeholders, d.kind);
        if (!source || source->kind != before.kind) continue;
        PlaceholderDef followed = follow_master(d, before, after);
        if (followed == d) continue;
        changes.push_back({layout.kind, d, followed});
        d = std::move(followed);
      }
    }
  } else {
    const auto found = TRY(layout_reference_index(p.layouts, *layout_kind));
    Layout& layout = p.layouts[found];
    const auto at = placeholder_position(layout.placeholders, kind, idx);
    if (!at)
      return std::unexpected(invalid_command("layout " + layout_text(*layout_kind) + " has no " +
                                             placeholder_kind_label(kind) + " placeholder"));
    PlaceholderDef& d = layout.placeholders[*at];
    const PlaceholderDef before = d;
    if (text.level == 0) {
      lay_patch_over(d, patch);
    } else {
      if (patch.transform) d.transform = *patch.transform;
      if (patch.body) d.body_defaults = *patch.body;
      lay_text_over(*placeholder_level_slot(d, text.level), text);
      trim_empty_levels(d);
    }
    changes.push_back({layout.kind, before, d});
  }
  std::vector<Slide> copies = follow_layout_placeholders(p, changes, r);
  r.design_changed = true;
  return slides_and_design(std::move(copies), std::move(snapshot));
}

}  // namespace

EditResult handle_set_master_placeholder_props(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetMasterPlaceholderProps& c = std::get<SetMasterPlaceholderProps>(command);
  return set_placeholder_props(p, c.target, c.placeholder, c.idx, *c.patch, r);
}

EditResult handle_set_master_text_style(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetMasterTextStyle& c = std::get<SetMasterTextStyle>(command);
  if (c.level > 8) return std::unexpected(invalid_command("text style levels are 0\u20138"));
  TextPart text{c.level, std::nullopt, c.paragraph, c.margin_left, c.indent};
  if (c.run) text.run = **c.run;
  TRY(check_margins(text));
  if (c.which != MasterTextKind::other && c.level == 0) {
    const PlaceholderKind kind = c.which == MasterTextKind::title ? title : body;
    if (find_placeholder_by_type(p.master.placeholders, kind)) {
      PlaceholderPatch patch;
      patch.run = text.run;
      patch.paragraph = c.paragraph;
      patch.margin_left = c.margin_left;
      patch.indent = c.indent;
      return set_placeholder_props(p, TargetMaster{}, kind, std::nullopt, patch, r);
    }
  }
  return edit_text_style_level(p, list_of(c.which), text, r);
}

}  // namespace dravo::core
