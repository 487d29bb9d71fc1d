/*
 * Builds the five placeholders of the default master for a slide size and answers lookups on a
 * master's placeholders and text styles. Frames are stored for the reference slide and pass
 * through one rounding helper on their way to the real size. Placeholder kinds are first reduced
 * to a class, and that class picks both the text-style list and the placeholder that stands in for
 * a kind. Nothing is kept between calls; several functions return pointers or references into the
 * caller's data.
 */
#include "model/design/default_master.hpp"

#include "model/design/default_text_style.hpp"

namespace dravo {

namespace {

using Int128 = __int128;

Int128 floor_div(Int128 a, Int128 b) {
  Int128 q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t scale(std::int64_t v, std::int64_t size, std::int64_t reference) {
  // Doubling both sides and adding the reference before a floor division rounds halves up: 1325563
  // at half height is 662781.5 and becomes 662782. The leading Int128 widens the whole product; v
  // * size in 64 bits could overflow.
  Int128 r = floor_div(Int128{2} * v * size + reference, Int128{2} * reference);
  constexpr Int128 lo = INT64_MIN, hi = INT64_MAX;
  // Clamped before the cast, so a result outside 64 bits sticks at the limit instead of wrapping.
  return static_cast<std::int64_t>(r < lo ? lo : r > hi ? hi : r);
}

struct MasterSpec {
  PlaceholderKind kind;
  std::uint32_t idx;
  bool text_only;
  std::int64_t x, y, cx, cy;
  TextAnchor anchor;
  Autofit autofit;
  std::optional<Alignment> footer_alignment;  // set: the date, footer and number changes
};

// The row order is the order of the result. Margins are equal on both sides: 838200 + 10515600
// leaves 838200 of the 12192000 width, and the footer is centred with 4038600 on either side.
constexpr MasterSpec kMaster[] = {
    {PlaceholderKind::title, 0, false, 838200, 365125, 10515600, 1325563, TextAnchor::middle, Autofit::shrink, {}},
    {PlaceholderKind::body, 1, true, 838200, 1825625, 10515600, 4351338, TextAnchor::top, Autofit::shrink, {}},
    {PlaceholderKind::dateTime, 2, false, 838200, 6356350, 2743200, 365125, TextAnchor::middle, Autofit::none,
     Alignment::left},
    {PlaceholderKind::footer, 3, false, 4038600, 6356350, 4114800, 365125, TextAnchor::middle, Autofit::none,
     Alignment::center},
    {PlaceholderKind::slideNumber, 4, false, 8610600, 6356350, 2743200, 365125, TextAnchor::middle, Autofit::none,
     Alignment::right},
};

}  // namespace

std::int64_t scale_frame_x(std::int64_t v, std::int64_t width) { return scale(v, width, kReferenceSlideWidth); }
std::int64_t scale_frame_y(std::int64_t v, std::int64_t height) { return scale(v, height, kReferenceSlideHeight); }

Transform scaled_frame(std::int64_t x, std::int64_t y, std::int64_t cx, std::int64_t cy, std::int64_t width,
                       std::int64_t height) {
  Transform t;
  // Position and size are rounded separately, so the far edge can differ by one unit from scaling
  // that edge directly.
  t.x = scale_frame_x(x, width);
  t.y = scale_frame_y(y, height);
  t.w = scale_frame_x(cx, width);
  t.h = scale_frame_y(cy, height);
  return t;
}

PlaceholderKind placeholder_class(PlaceholderKind kind) {
  switch (kind) {
    case PlaceholderKind::centeredTitle: return PlaceholderKind::title;
    case PlaceholderKind::subtitle:
    case PlaceholderKind::picture:
    case PlaceholderKind::chart:
    case PlaceholderKind::table: return PlaceholderKind::body;
    // Title and body map to themselves, so applying the function twice changes nothing.
    default: return kind;
  }
}

TextStyleList text_style_list_for(PlaceholderKind kind) {
  switch (placeholder_class(kind)) {
    case PlaceholderKind::title: return TextStyleList::title;
    case PlaceholderKind::body: return TextStyleList::body;
    default: return TextStyleList::other;
  }
}

// The result refers into styles, which must outlive it; do not pass a temporary and keep the
// reference.
const std::vector<LevelStyle>& text_style_list(const TextStyles& styles, TextStyleList list) {
  switch (list) {
    case TextStyleList::title: return styles.title;
    case TextStyleList::body: return styles.body;
    case TextStyleList::other: break;
  }
  return styles.other;
}

std::vector<PlaceholderDef> default_master_placeholders(std::int64_t width, std::int64_t height) {
  const TextStyles styles = default_text_style();
  std::vector<PlaceholderDef> out;
  for (const MasterSpec& m : kMaster) {
    PlaceholderDef p;
    p.kind = m.kind;
    p.idx = m.idx;
    p.text_only = m.text_only;
    p.vertical = false;
    p.transform = scaled_frame(m.x, m.y, m.cx, m.cy, width, height);
    BodyProps& b = p.body_defaults;
    b.insets = Insets{91440, 45720, 91440, 45720};
    b.columns = 1;
    b.column_spacing = 0;
    b.font_scale = 100000;
    b.line_reduction = 0;
    b.vert = TextVert::horizontal;
    b.wrap = true;
    b.anchor = m.anchor;
    b.autofit = m.autofit;
    // Must run before the footer block below, which overrides size, colour and alignment; the
    // other way round these assignments would wipe the overrides.
    auto [run, paragraph] = placeholder_text_style(styles, m.kind);
    p.run_defaults = std::move(run);
    p.paragraph_defaults = std::move(paragraph);
    if (m.footer_alignment) {
      p.run_defaults.size = 1200;
      p.run_defaults.color.emplace(std::in_place_index<2>, ColorTheme{ThemeColorSlot::dark1, 0.25});
      p.paragraph_defaults.alignment = *m.footer_alignment;
    }
    out.push_back(std::move(p));
  }
  return out;
}

bool text_style_is_default(const LevelStyle& level) { return level == LevelStyle{}; }

LevelStyle master_text_level(const TextStyles& styles, TextStyleList list, std::size_t n) {
  const auto& levels = text_style_list(styles, list);
  // Without this check levels.size() - 1 would wrap on an empty list and the index below would be
  // out of range.
  if (levels.empty()) return LevelStyle{};
  return levels[std::min(n, levels.size() - 1)];
}

std::pair<RunProperties, TextParagraphProps> placeholder_text_style(const TextStyles& styles, PlaceholderKind kind) {
  const auto& levels = text_style_list(styles, text_style_list_for(kind));
  if (levels.empty()) return {};
  return {levels[0].run, levels[0].paragraph};
}

const PlaceholderDef* find_placeholder_by_type(std::span<const PlaceholderDef> placeholders, PlaceholderKind kind) {
  // The class is compared with each placeholder's own kind, not its class: asking for
  // centeredTitle finds a title, but a placeholder that is itself a centeredTitle is passed over.
  const PlaceholderKind cls = placeholder_class(kind);
  for (const PlaceholderDef& p : placeholders)
    if (p.kind == cls) return &p;
  return nullptr;
}

LevelStyle* placeholder_level_slot(PlaceholderDef& placeholder, std::size_t n) {
  if (n == 0 || n > 8) return nullptr;
  // Growing may move the storage, so pointers from earlier calls for this placeholder must not be
  // used afterwards.
  if (placeholder.levels.size() < n) placeholder.levels.resize(n);
  return &placeholder.levels[n - 1];
}

// Works from the back and stops at the first level that sets something. An empty level before it
// stays, because position gives the level number.
void trim_empty_levels(PlaceholderDef& placeholder) {
  while (!placeholder.levels.empty() && text_style_is_default(placeholder.levels.back())) placeholder.levels.pop_back();
}

const PlaceholderDef* find_master_placeholder(std::span<const PlaceholderDef> placeholders, PlaceholderKind kind,
                                              std::optional<std::uint32_t> idx) {
  const PlaceholderKind cls = placeholder_class(kind);
  // The index alone is not enough: a footer asking for index 1 must not inherit from the body that
  // has it, so the class must agree too.
  if (idx)
    for (const PlaceholderDef& p : placeholders)
      if (p.idx == *idx && placeholder_class(p.kind) == cls) return &p;
  // An exact kind goes before the class, so a subtitle is preferred to a body that comes earlier.
  for (const PlaceholderDef& p : placeholders)
    if (p.kind == kind) return &p;
  for (const PlaceholderDef& p : placeholders)
    if (placeholder_class(p.kind) == cls) return &p;
  return nullptr;
}

}  // namespace dravo
