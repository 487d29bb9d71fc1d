/*
 * Reads from XML what placeholders declare and contain: their types, custom prompt, first text
 * size, and text with its field. The type scan walks a whole shape tree, while the other readers
 * take one shape or text body. Prompt and text both go through read_text_body with a local
 * WarningSink; the prompt drops those warnings, the text forwards most of them.
 */
#include "pptx/shapes/placeholder_text_read.hpp"

#include "ooxml/xml/values.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/shapes/shape_frame_read.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

void collect_placeholder_types(const XmlElement& tree, std::vector<std::string>& types) {
  // Explicit stack of (element, next child): groups may nest as deep as the
  // XML does.
  std::vector<std::pair<const XmlElement*, std::size_t>> stack{{&tree, 0}};
  while (!stack.empty()) {
    auto& [el, pos] = stack.back();
    if (pos == el->children.size()) {
      stack.pop_back();
      continue;
    }
    // pos is advanced before a push_back, because growing the vector invalidates el and pos;
    // neither is used after a push in the same round.
    const XmlElement* c = el->children[pos++].element();
    if (!c) continue;
    if (c->name == "grpSp") {
      stack.push_back({c, 0});
    } else if (c->name == "AlternateContent") {
      // Only one branch is walked, Fallback before Choice, so a placeholder present in both is
      // counted once.
      const XmlElement* branch = ooxml::xml_child(*c, "Fallback");
      if (!branch) branch = ooxml::xml_child(*c, "Choice");
      if (branch) stack.push_back({branch, 0});
    } else if (const XmlElement* nv = first_nv_element(*c)) {
      // A shape without a ph adds nothing; a ph without a type counts as "obj".
      if (const XmlElement* nv_pr = ooxml::xml_child(*nv, "nvPr"))
        if (const XmlElement* ph = ooxml::xml_child(*nv_pr, "ph"))
          types.emplace_back(ooxml::xml_attr(*ph, "type").value_or("obj"));
    }
  }
}

bool is_content_placeholder_type(std::string_view type) {
  return type == "obj" || type == "pic" || type == "tbl" || type == "dgm" || type == "chart" || type == "media" ||
         type == "body" || type == "clipArt";
}

std::vector<std::string> model_paragraph_texts(const std::vector<TextParagraph>& paragraphs) {
  std::vector<std::string> out;
  out.reserve(paragraphs.size());
  for (const TextParagraph& p : paragraphs) {
    std::string text;
    for (const TextRun& r : p.runs) text += r.text;
    out.push_back(std::move(text));
  }
  return out;
}

std::optional<std::string> read_placeholder_prompt(const XmlElement& shape, const XmlElement& ph) {
  auto custom = ooxml::xml_attr(ph, "hasCustomPrompt");
  if (!custom || ooxml::xml_parse_bool(*custom) != std::optional<bool>(true)) return std::nullopt;
  const XmlElement* tx_body = ooxml::xml_child(shape, "txBody");
  if (!tx_body) return std::nullopt;
  WarningSink discarded;
  DrawingReadContext dctx{discarded};
  TextBody body = read_text_body(*tx_body, default_body_props(), dctx);
  std::string prompt;
  // A flag, not prompt.empty(), decides on the separator, so an empty first paragraph followed by
  // "A" gives "\nA".
  bool first = true;
  for (const std::string& line : model_paragraph_texts(body.paragraphs)) {
    if (!first) prompt += '\n';
    prompt += line;
    first = false;
  }
  return prompt;
}

std::optional<std::uint32_t> first_run_size(const XmlElement* tx_body) {
  const XmlElement* p = tx_body ? ooxml::xml_child(*tx_body, "p") : nullptr;
  if (!p) return std::nullopt;
  const XmlElement* r_pr = nullptr;
  for (const XmlElement& c : ooxml::xml_child_elements(*p)) {
    if (c.name != "r" && c.name != "fld") continue;
    // Stops at the first run or field that has an rPr, even if that one has no sz; endParaRPr is
    // tried only when none has one.
    if ((r_pr = ooxml::xml_child(c, "rPr"))) break;
  }
  if (!r_pr) r_pr = ooxml::xml_child(*p, "endParaRPr");
  if (!r_pr) return std::nullopt;
  auto sz = ooxml::xml_attr(*r_pr, "sz");
  return sz ? ooxml::xml_parse_u32(*sz) : std::nullopt;
}

std::pair<std::string, std::optional<TextField>> read_placeholder_text(const XmlElement& shape, WarningSink& sink) {
  const XmlElement* tx_body = ooxml::xml_child(shape, "txBody");
  if (!tx_body) return {};
  // The placeholder's list style is its caller's to read (into the
  // placeholder's definition): only the other warnings of its text go on.
  WarningSink own;
  DrawingReadContext dctx{own};
  TextBody body = read_text_body(*tx_body, default_body_props(), dctx);
  for (const Warning& w : own.warnings) {
    if (w.code == "pptx.text.listStyles") continue;
    // A warning counted three times is pushed three times, so the receiving sink sees the full
    // count.
    for (std::uint64_t i = 0; i < w.count; ++i) {
      NewWarning again(w.code);
      for (const auto& [name, value] : w.params) again.with_param(name, value);
      warnings_push(sink, std::move(again));
    }
  }
  std::pair<std::string, std::optional<TextField>> out;
  for (const TextParagraph& p : body.paragraphs)
    for (const TextRun& r : p.runs) {
      if (r.field) {
        // Only the first field is kept, and field text never joins the string. Paragraphs are
        // joined without a separator: "A" and "B" give "AB".
        if (!out.second) out.second = **r.field;
      } else {
        out.first += r.text;
      }
    }
  return out;
}

}  // namespace dravo::pptx
