/*
 * Turns a title or axis element into its model value, and passes the names of children that are
 * neither read nor known as quiet to the shared context. The axis reader calls the title reader
 * with that same context, so names dropped inside an axis title are gathered with the axis's own.
 * A number that does not parse leaves its field empty instead of failing the read.
 */
#include "ooxml/chart/read_title_axis.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "ooxml/chart/collect.hpp"
#include "ooxml/chart/read_formats.hpp"
#include "ooxml/chart/read_series.hpp"
#include "ooxml/chart/vocabulary.hpp"

namespace dravo::ooxml {

ChartTitle read_chart_title(const XmlElement& title, ChartReadContext& ctx) {
  ChartTitle t;
  const XmlElement* tx = xml_child(title, "tx");
  const XmlElement* rich = tx ? xml_child(*tx, "rich") : nullptr;
  // Rich text wins over any other source in the same tx, whatever their order.
  if (rich)
    t.text = TextSourceLiteral{xml_paragraph_text_joined(*rich)};
  else if (tx)
    t.text = read_text_source(*tx);
  for (const XmlElement& c : xml_child_elements(title)) {
    // These four are read by name outside this loop, so they must not be reported as dropped.
    if (c.name == "tx" || c.name == "txPr" || c.name == "layout" || c.name == "overlay") continue;
    if (!is_chart_quiet(c.name)) ctx.drop(c.name);
  }
  t.overlay = chart_bool(xml_child(title, "overlay"));
  if (rich) t.text_format = read_text_format(*rich);
  // A fallback, not a merge: txPr counts only when the rich text gave no format at all.
  if (!t.text_format)
    if (const XmlElement* tx_pr = xml_child(title, "txPr")) t.text_format = read_text_format(*tx_pr);
  if (const XmlElement* l = xml_child(title, "layout")) t.layout = read_manual_layout(*l);
  return t;
}

namespace {

std::optional<double> number_of(const XmlElement& parent, std::string_view name) {
  const XmlElement* e = xml_child(parent, name);
  return e ? chart_number(xml_attr_val(*e)) : std::nullopt;
}

}  // namespace

Axis read_chart_axis(const XmlElement& axis, ChartReadContext& ctx) {
  Axis a;
  std::optional<double> at;
  for (const XmlElement& c : xml_child_elements(axis))
    if (c.name == "crossesAt")
      if (auto v = chart_number(xml_attr_val(c))) {
        // The first crossesAt that parses wins and bad ones are skipped: "NaN" followed by "2"
        // gives 2.
        at = v;
        break;
      }
  if (at)
    a.crosses = CrossesAt{*at};
  else if (const XmlElement* cr = xml_child(axis, "crosses"))
    a.crosses = crosses_from_name(xml_attr_val(*cr));

  // The skip counts and time units are listed though nothing below reads them, so they are left
  // out without a report.
  static constexpr std::array<std::string_view, 18> kHandled = {
      "txPr",      "spPr",        "title",       "delete",       "numFmt",        "scaling",
      "crosses",   "crossesAt",   "majorUnit",   "minorUnit",    "tickLblPos",    "tickLblSkip",
      "tickMarkSkip", "baseTimeUnit", "majorTimeUnit", "minorTimeUnit", "majorGridlines", "minorGridlines"};
  for (const XmlElement& c : xml_child_elements(axis))
    if (std::ranges::find(kHandled, std::string_view(c.name)) == kHandled.end() && !is_chart_quiet(c.name))
      ctx.drop(c.name);

  const XmlElement* pos = xml_child(axis, "axPos");
  const bool vertical = pos && axis_position_vertical(xml_attr_val(*pos));
  if (const XmlElement* t = xml_child(axis, "title")) {
    a.title = read_chart_title(*t, ctx);
    // A quarter turn on a vertical axis is not stored: rot -5400000 reads as -90 and is cleared.
    if (vertical && a.title->text_format && a.title->text_format->rotation == -90) {
      a.title->text_format->rotation.reset();
      // A format left with no fields must become no format, or it would compare unequal to a title
      // that never had one.
      if (text_format_is_empty(*a.title->text_format)) a.title->text_format.reset();
    }
  }
  if (const XmlElement* s = xml_child(axis, "scaling")) {
    a.min = number_of(*s, "min");
    a.max = number_of(*s, "max");
    a.log_base = number_of(*s, "logBase");
    const XmlElement* o = xml_child(*s, "orientation");
    a.reverse = o && orientation_reversed(xml_attr_val(*o));
  }
  a.major_unit = number_of(axis, "majorUnit");
  a.minor_unit = number_of(axis, "minorUnit");
  // A source-linked format can come back empty here, which the date axis branch below makes up
  // for.
  a.number_format = read_number_format(axis);
  // A date axis is kept as a category axis, whose labels show its values as
  // they come: the date format it took from its source is kept as its own.
  if (!a.number_format && axis.name == "dateAx")
    if (const XmlElement* nf = xml_child(axis, "numFmt"))
      if (auto code = xml_attr(*nf, "formatCode"); code && !code->empty() && *code != "General")
        a.number_format = std::string(*code);
  a.major_gridlines = xml_child(axis, "majorGridlines") != nullptr;
  a.minor_gridlines = xml_child(axis, "minorGridlines") != nullptr;
  if (const XmlElement* t = xml_child(axis, "tickLblPos")) a.tick_labels = tick_label_position_from_name(xml_attr_val(*t));
  a.deleted = chart_bool(xml_child(axis, "delete"));
  if (const XmlElement* tx = xml_child(axis, "txPr")) a.text_format = read_text_format(*tx);
  // Only the line half of the pair is kept; the fill is discarded.
  if (const XmlElement* sp = xml_child(axis, "spPr")) a.line = read_fill_and_line(*sp).second;
  return a;
}

}  // namespace dravo::ooxml
