/*
 * Turns placeholder definitions into the shapes a new slide starts with, along two paths that meet
 * in shape_from_placeholder. Title and content placeholders become shapes with one empty
 * paragraph, while the date, footer and slide number are first looked up in the layout and master
 * and then have that paragraph replaced by one holding a run. The kinds the first path drops are
 * exactly those the second builds, so using both for one slide gives no duplicates.
 */
#include "model/design/layout_shapes.hpp"

#include <utility>

#include "model/design/layouts.hpp"

namespace dravo {

namespace {

// The default branch counts a kind not listed here as content, so a kind added to the enum later
// would get a shape on new slides.
bool title_or_content(PlaceholderKind k) {
  switch (k) {
    case PlaceholderKind::dateTime:
    case PlaceholderKind::footer:
    case PlaceholderKind::slideNumber: return false;
    default: return true;
  }
}

// A run of the text and, when one is given, a field of that kind. The field
// is built in place in the run: moving a whole field variant here is taken by
// GCC 12 for a read of uninitialised bytes in optimised sanitizer builds.
template <class... Field>
TextRun run_of(std::string text, Field... field) {
  TextRun r;
  r.text = std::move(text);
  if constexpr (sizeof...(Field) > 0) r.field.emplace(field...);
  return r;
}

}  // namespace

Shape shape_from_placeholder(const PlaceholderDef& def) {
  Shape s;
  s.id = 0;
  ShapeAuto a;
  a.geometry = Preset{};
  a.geometry.kind = PresetKind::rect;
  TextBody body;
  body.props = def.body_defaults;
  body.paragraphs.emplace_back();
  a.text = std::move(body);
  s.kind = ShapeKind{std::move(a)};
  s.transform = def.transform;
  s.fill = Fill{std::in_place_index<0>};
  s.line = Line{};
  s.line.fill = Fill{std::in_place_index<0>};
  s.line.width = 12700;
  s.placeholder = def.kind;
  // An idx of 0 means no index and leaves placeholder_idx unset: a title with idx 0 gets none, a
  // body with idx 1 gets 1.
  if (def.idx != 0) s.placeholder_idx = def.idx;
  return s;
}

std::vector<Shape> shapes_from_placeholders(std::span<const PlaceholderDef> placeholders) {
  std::vector<Shape> out;
  for (const PlaceholderDef& p : placeholders)
    if (title_or_content(p.kind)) out.push_back(shape_from_placeholder(p));
  return out;
}

Shape header_footer_shape(std::span<const PlaceholderDef> layout, std::span<const PlaceholderDef> master,
                          PlaceholderKind kind, TextRun run, std::int64_t width, std::int64_t height) {
  Shape s = shape_from_placeholder(header_footer_placeholder(layout, master, kind, width, height));
  // Neither the get nor the dereference can fail, since shape_from_placeholder makes a ShapeAuto
  // with a text body for every kind.
  TextBody& body = *std::get<ShapeAuto>(s.kind).text;
  body.paragraphs.assign(1, TextParagraph{});
  body.paragraphs[0].runs.push_back(std::move(run));
  return s;
}

std::vector<Shape> header_footer_shapes(const HeaderFooter& settings, const LayoutKind& layout_kind,
                                        std::span<const PlaceholderDef> layout,
                                        std::span<const PlaceholderDef> master, std::int64_t width,
                                        std::int64_t height) {
  std::vector<Shape> out;
  const bool date_off = std::holds_alternative<HfDateOff>(settings.date);
  if (date_off && !settings.footer && !settings.slide_number) return out;
  if (settings.not_on_title && layout_kind == LayoutKind{BuiltinLayout::title}) return out;
  // An automatic date keeps its run text empty and carries the format in the field; a fixed date
  // is plain text without a field. With the date off neither branch adds a shape.
  if (const auto* a = std::get_if<HfDateAuto>(&settings.date))
    out.push_back(header_footer_shape(layout, master, PlaceholderKind::dateTime,
                                      run_of("", FieldDateTime{a->format}), width, height));
  else if (const auto* f = std::get_if<HfDateFixed>(&settings.date))
    out.push_back(header_footer_shape(layout, master, PlaceholderKind::dateTime, run_of(f->text),
                                      width, height));
  if (settings.footer)
    out.push_back(header_footer_shape(layout, master, PlaceholderKind::footer, run_of(*settings.footer),
                                      width, height));
  if (settings.slide_number)
    out.push_back(header_footer_shape(layout, master, PlaceholderKind::slideNumber,
                                      run_of("\u2039#\u203a", FieldSlideNumber{}), width, height));
  return out;
}

}  // namespace dravo
