/*
 * Builds the placeholders of each standard layout from a table of rows and a master, and maps
 * layout kinds to file types and display names. For each row, layout_placeholder copies or makes a
 * base placeholder, a frame from the row then replaces the inherited one, and apply lays the row's
 * changes on top; the date, footer and slide number follow last. That order matters, since each
 * step overwrites what the one before it set. The name tables are indexed by the value of
 * BuiltinLayout and must stay in its order.
 */
#include "model/design/layouts.hpp"

namespace dravo {

namespace {

// What a row of the standard layout table changes.
struct Change {
  // An unset optional or a false flag leaves the inherited value alone. The flags therefore work
  // one way: a row can turn bold on but cannot turn off bold that comes from the master.
  std::optional<Alignment> alignment;
  std::optional<TextAnchor> anchor;
  std::optional<std::uint32_t> size;
  bool bullet_none = false;
  bool bold = false;
  bool text_only = false;
  bool vertical = false;
  bool muted = false;  // colour dark1 tinted 0.25
};

struct Row {
  PlaceholderKind kind;
  std::uint32_t idx;
  std::optional<ReferenceFrame> frame;  // none: from the master
  Change change;
};

// These frames are measured on the reference slide and must pass through frame_for before use.
// They are named because more than one row uses them or to keep the table readable; changing a
// caption frame moves both caption layouts.
constexpr ReferenceFrame kCaptionTitle{839788, 457200, 3932237, 1600200};
constexpr ReferenceFrame kCaptionContent{5183188, 987425, 6172200, 4873625};
constexpr ReferenceFrame kCaptionText{839788, 2057400, 3932237, 3811588};
constexpr ReferenceFrame kComparisonHead1{839788, 1681163, 5157787, 823912};
constexpr ReferenceFrame kComparisonHead2{6172200, 1681163, 5183188, 823912};

std::vector<Row> rows_for(const LayoutKind& kind) {
  using enum PlaceholderKind;
  const Change none{};
  const std::optional<BuiltinLayout> b = kind.builtin();
  // A custom kind has no table entry and gets just a title, in the master's own frame.
  if (!b) return {{title, 0, {}, none}};
  // Shared by both column headings of the comparison layout, so that they keep the same look.
  const Change heading{.anchor = TextAnchor::bottom, .size = 2400, .bullet_none = true, .bold = true, .text_only = true};
  switch (*b) {
    case BuiltinLayout::title:
      return {{centeredTitle, 0, ReferenceFrame{1524000, 1122363, 9144000, 2387600},
               Change{.alignment = Alignment::center, .anchor = TextAnchor::bottom, .size = 6000}},
              {subtitle, 1, ReferenceFrame{1524000, 3602038, 9144000, 1655762},
               Change{.alignment = Alignment::center, .size = 2400, .bullet_none = true}}};
    case BuiltinLayout::titleContent: return {{title, 0, {}, none}, {body, 1, {}, none}};
    case BuiltinLayout::sectionHeader:
      return {{title, 0, ReferenceFrame{831850, 1709738, 10515600, 2852737},
               Change{.anchor = TextAnchor::bottom, .size = 6000}},
              {body, 1, ReferenceFrame{831850, 4589463, 10515600, 1500187},
               Change{.size = 2400, .bullet_none = true, .text_only = true, .muted = true}}};
    case BuiltinLayout::twoContent:
      return {{title, 0, {}, none},
              {body, 1, ReferenceFrame{838200, 1825625, 5181600, 4351338}, none},
              {body, 2, ReferenceFrame{6172200, 1825625, 5181600, 4351338}, none}};
    case BuiltinLayout::comparison:
      return {{title, 0, ReferenceFrame{839788, 365125, 10515600, 1325563}, none},
              {body, 1, kComparisonHead1, heading},
              {body, 2, ReferenceFrame{839788, 2505075, 5157787, 3684588}, none},
              {body, 3, kComparisonHead2, heading},
              {body, 4, ReferenceFrame{6172200, 2505075, 5183188, 3684588}, none}};
    case BuiltinLayout::titleOnly: return {{title, 0, {}, none}};
    // No rows does not mean no placeholders: standard_layout_placeholders still adds the date,
    // footer and number, three in all.
    case BuiltinLayout::blank: return {};
    case BuiltinLayout::contentWithCaption:
      return {{title, 0, kCaptionTitle, Change{.anchor = TextAnchor::bottom, .size = 3200}},
              {body, 1, kCaptionContent, Change{.size = 3200}},
              {body, 2, kCaptionText, Change{.size = 1600, .bullet_none = true, .text_only = true}}};
    case BuiltinLayout::pictureWithCaption:
      return {{title, 0, kCaptionTitle, Change{.anchor = TextAnchor::bottom, .size = 3200}},
              {picture, 1, kCaptionContent, Change{.size = 3200, .bullet_none = true}},
              {body, 2, kCaptionText, Change{.size = 1600, .bullet_none = true, .text_only = true}}};
    case BuiltinLayout::verticalText:
      return {{title, 0, {}, none}, {body, 1, {}, Change{.text_only = true, .vertical = true}}};
    case BuiltinLayout::verticalTitleText:
      return {{title, 0, ReferenceFrame{8724900, 365125, 2628900, 5811838}, Change{.vertical = true}},
              {body, 1, ReferenceFrame{838200, 365125, 7734300, 5811838}, Change{.text_only = true, .vertical = true}}};
  }
  // Reached only for a value outside the enumerators; it then gives the same result as a blank
  // layout.
  return {};
}

// Must run after the base placeholder is complete, because it overwrites single properties and
// keeps the rest, such as a master's font size when the row sets none.
void apply(PlaceholderDef& p, const Change& c) {
  if (c.alignment) p.paragraph_defaults.alignment = *c.alignment;
  if (c.anchor) p.body_defaults.anchor = *c.anchor;
  if (c.size) p.run_defaults.size = *c.size;
  if (c.bullet_none) p.paragraph_defaults.bullet.emplace(std::in_place_index<0>);
  if (c.bold) p.run_defaults.bold = true;
  if (c.text_only) p.text_only = true;
  if (c.vertical) p.vertical = true;
  if (c.muted) p.run_defaults.color.emplace(std::in_place_index<2>, ColorTheme{ThemeColorSlot::dark1, 0.25});
}

Transform frame_for(const ReferenceFrame& f, std::int64_t width, std::int64_t height) {
  return scaled_frame(f.x, f.y, f.cx, f.cy, width, height);
}

}  // namespace

PlaceholderDef layout_placeholder(const MasterPlaceholders& master, std::int64_t width, std::int64_t height,
                                  PlaceholderKind kind, std::uint32_t idx) {
  // The lookup goes by the class of the kind, so the placeholder found may have a different kind,
  // which is why the kind is set again on the copy. Its frame, prompt and level styles stay the
  // master's.
  if (const PlaceholderDef* from = find_placeholder_by_type(master.placeholders, kind)) {
    PlaceholderDef p = *from;
    p.kind = kind;
    p.idx = idx;
    // A text-only mark on the master is dropped here; rows that want it set it again through
    // apply.
    p.text_only = false;
    return p;
  }
  PlaceholderDef p;
  p.kind = kind;
  p.idx = idx;
  // The text style still comes from this master, although the frame and body settings below come
  // from the default one.
  auto [run, paragraph] = placeholder_text_style(master.text_styles, kind);
  p.run_defaults = std::move(run);
  p.paragraph_defaults = std::move(paragraph);
  // Kept in a named variable because the pointer found below refers into it. If the defaults lack
  // the kind as well, the frame and body settings stay as constructed.
  const std::vector<PlaceholderDef> defaults = default_master_placeholders(width, height);
  if (const PlaceholderDef* d = find_placeholder_by_type(defaults, kind)) {
    p.transform = d->transform;
    p.body_defaults = d->body_defaults;
  }
  return p;
}

PlaceholderDef body_placeholder_with_frame(const MasterPlaceholders& master, std::int64_t width,
                                           std::int64_t height, std::uint32_t idx,
                                           std::optional<ReferenceFrame> frame) {
  PlaceholderDef p = layout_placeholder(master, width, height, PlaceholderKind::body, idx);
  // Without a frame the placeholder keeps the one from the master, or from the default master when
  // this one has no body.
  if (frame) p.transform = frame_for(*frame, width, height);
  return p;
}

std::vector<PlaceholderDef> standard_layout_placeholders(const LayoutKind& kind, const MasterPlaceholders& master,
                                                         std::int64_t width, std::int64_t height) {
  std::vector<PlaceholderDef> out;
  // Matches this exact size only; another slide of the same proportions takes the scaled frame
  // like the rest.
  const bool four_by_three = width == 9144000 && height == 6858000;
  const auto rows = rows_for(kind);
  out.reserve(rows.size() + 3);  // and the date, footer and number
  for (const Row& row : rows) {
    PlaceholderDef p = layout_placeholder(master, width, height, row.kind, row.idx);
    if (row.frame) {
      p.transform = frame_for(*row.frame, width, height);
      // On 4:3 the title slide's centred title keeps a frame of its own.
      if (four_by_three && row.kind == PlaceholderKind::centeredTitle) {
        // Scaling the width by 9144000 / 12192000 would turn x 1524000 and width 9144000 into
        // 1143000 and 6858000. This frame is wider but still centred: 685800 + 7772400 + 685800 =
        // 9144000. Starting from a fresh Transform also clears whatever else the scaled one held.
        p.transform = Transform{};
        p.transform.x = 685800;
        p.transform.y = 1122363;
        p.transform.w = 7772400;
        p.transform.h = 2387600;
      }
    }
    apply(p, row.change);
    out.push_back(std::move(p));
  }
  // The fixed indexes replace the master's own and stay clear of the rows above, whose highest
  // index is 4.
  out.push_back(layout_placeholder(master, width, height, PlaceholderKind::dateTime, 10));
  out.push_back(layout_placeholder(master, width, height, PlaceholderKind::footer, 11));
  out.push_back(layout_placeholder(master, width, height, PlaceholderKind::slideNumber, 12));
  return out;
}

std::optional<LayoutKind> layout_kind_from_pptx_type(std::string_view type) {
  using enum BuiltinLayout;
  // Matching is exact and case-sensitive. Both "obj" and "tx" read as titleContent, which
  // layout_pptx_type writes as "obj", so "tx" does not survive a round trip.
  static constexpr std::pair<std::string_view, BuiltinLayout> kTypes[] = {
      {"title", title},          {"obj", titleContent},          {"tx", titleContent},
      {"secHead", sectionHeader}, {"twoObj", twoContent},         {"twoTxTwoObj", comparison},
      {"titleOnly", titleOnly},  {"blank", blank},               {"objTx", contentWithCaption},
      {"picTx", pictureWithCaption}, {"vertTx", verticalText},   {"vertTitleAndTx", verticalTitleText},
  };
  for (const auto& [name, kind] : kTypes)
    if (name == type) return LayoutKind{kind};
  return std::nullopt;
}

std::string_view layout_pptx_type(const LayoutKind& kind) {
  // The position is the value of the BuiltinLayout enumerator, so a new or moved enumerator needs
  // the same change here and in kNames below, or kinds get a wrong name or an index past the end.
  static constexpr std::string_view kTypes[] = {"title",  "obj",   "secHead", "twoObj", "twoTxTwoObj", "titleOnly",
                                                "blank",  "objTx", "picTx",   "vertTx", "vertTitleAndTx"};
  const auto b = kind.builtin();
  // The view points at a string literal and stays valid for the whole run. "cust" is not in the
  // reading table, so it reads back as no kind.
  return b ? kTypes[static_cast<std::size_t>(*b)] : std::string_view("cust");
}

std::string layout_kind_display_name(const LayoutKind& kind) {
  static constexpr std::string_view kNames[] = {
      "Title Slide",          "Title and Content",       "Section Header", "Two Content",
      "Comparison",           "Title Only",              "Blank",          "Content with Caption",
      "Picture with Caption", "Title and Vertical Text", "Vertical Title and Text"};
  if (const std::string* custom = kind.custom_name()) return *custom;
  // Relies on a kind without a custom name being a built-in one; the dereference has no check of
  // its own.
  return std::string(kNames[static_cast<std::size_t>(*kind.builtin())]);
}

PlaceholderDef header_footer_placeholder(std::span<const PlaceholderDef> layout,
                                         std::span<const PlaceholderDef> master, PlaceholderKind kind,
                                         std::int64_t width, std::int64_t height) {
  // The layout comes first, so its placeholder wins over the master's. Unlike layout_placeholder
  // this compares the exact kind, and the match keeps its own index.
  for (auto list : {layout, master})
    for (const PlaceholderDef& p : list)
      if (p.kind == kind) return p;
  // Neither has one: the default master's, for this presentation's own slide
  // size so that the box lands on the slide.
  for (PlaceholderDef& p : default_master_placeholders(width, height)) {
    if (p.kind != kind) continue;
    // Replaces the default master's index with the one standard layouts use. A kind other than
    // date or footer falls through to 12, so callers should pass just the three header and footer
    // kinds.
    p.idx = kind == PlaceholderKind::dateTime ? 10 : kind == PlaceholderKind::footer ? 11 : 12;
    return p;
  }
  // Even the default master has no such kind: the result has index 0 and a default-constructed
  // frame.
  PlaceholderDef p;
  p.kind = kind;
  return p;
}

}  // namespace dravo
