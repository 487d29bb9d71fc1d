#include "pptx/master/placeholder_text.hpp"

#include "ooxml/xml/values.hpp"
#include "pptx/drawing/context.hpp"
#include "pptx/drawing/text_read.hpp"

namespace dravo::pptx::placeholder_text {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;

const XmlElement* placeholder_ph(const XmlElement& shape) {
  for (const XmlElement& c : ooxml::xml_child_elements(shape)) {
    if (c.name.size() < 2 || !c.name.starts_with("nv")) continue;
    const XmlElement* nv_pr = xml_child(c, "nvPr");
    return nv_pr ? xml_child(*nv_pr, "ph") : nullptr;
  }
  return nullptr;
}

std::vector<std::string> collect_placeholder_types(const XmlElement& sp_tree) {
  std::vector<std::string> out;
  // Pending element lists, the innermost last: (element, next child index).
  std::vector<std::pair<const XmlElement*, std::size_t>> stack{{&sp_tree, 0}};
  while (!stack.empty()) {
    auto& [el, pos] = stack.back();
    if (pos >= el->children.size()) {
      stack.pop_back();
      continue;
    }
    const XmlElement* c = el->children[pos++].element();
    if (!c) continue;
    if (c->name == "grpSp") {
      stack.emplace_back(c, 0);
    } else if (c->name == "AlternateContent") {
      const XmlElement* branch = xml_child(*c, "Fallback");
      if (!branch) branch = xml_child(*c, "Choice");
      if (branch) stack.emplace_back(branch, 0);
    } else if (const XmlElement* ph = placeholder_ph(*c)) {
      out.emplace_back(xml_attr(*ph, "type").value_or("obj"));
    }
  }
  return out;
}

std::vector<std::string> slide_placeholder_types(std::vector<std::string> types) {
  std::erase_if(types, [](const std::string& t) { return t == "sldNum" || t == "ftr" || t == "hdr" || t == "dt"; });
  return types;
}

bool is_content_placeholder_type(std::string_view type) {
  for (std::string_view t : {"obj", "pic", "tbl", "dgm", "chart", "media", "body", "clipArt"})
    if (t == type) return true;
  return false;
}

std::vector<std::string> model_paragraph_texts(const std::vector<TextParagraph>& paragraphs) {
  std::vector<std::string> out;
  for (const TextParagraph& p : paragraphs) {
    std::string s;
    for (const TextRun& r : p.runs) s += r.text;
    out.push_back(std::move(s));
  }
  return out;
}

std::optional<std::string> read_placeholder_prompt(const XmlElement& shape, const XmlElement& ph) {
  auto custom = xml_attr(ph, "hasCustomPrompt");
  if (!custom || ooxml::xml_parse_bool(*custom) != true) return std::nullopt;
  const XmlElement* tx_body = xml_child(shape, "txBody");
  if (!tx_body) return std::nullopt;
  WarningSink discarded;
  DrawingReadContext ctx{discarded};
  TextBody body = read_text_body(*tx_body, default_body_props(), ctx);
  std::string prompt;
  bool first = true;
  for (const std::string& t : model_paragraph_texts(body.paragraphs)) {
    if (!first) prompt += '\n';
    prompt += t;
    first = false;
  }
  return prompt;
}

std::optional<std::uint32_t> first_run_size(const XmlElement* tx_body) {
  const XmlElement* p = tx_body ? xml_child(*tx_body, "p") : nullptr;
  if (!p) return std::nullopt;
  const XmlElement* props = nullptr;
  for (const XmlElement& c : ooxml::xml_child_elements(*p)) {
    if (c.name != "r" && c.name != "fld") continue;
    if ((props = xml_child(c, "rPr"))) break;
  }
  if (!props) props = xml_child(*p, "endParaRPr");
  if (!props) return std::nullopt;
  auto sz = xml_attr(*props, "sz");
  return sz ? ooxml::xml_parse_u32(*sz) : std::nullopt;
}

std::pair<std::string, std::optional<TextField>> read_placeholder_text(const XmlElement& shape, WarningSink& sink) {
  const XmlElement* tx_body = xml_child(shape, "txBody");
  if (!tx_body) return {};
  DrawingReadContext ctx{sink};
  TextBody body = read_text_body(*tx_body, default_body_props(), ctx);
  std::pair<std::string, std::optional<TextField>> out;
  for (const TextParagraph& p : body.paragraphs)
    for (const TextRun& r : p.runs) {
      if (r.field) {
        if (!out.second) out.second = r.field;
      } else {
        out.first += r.text;
      }
    }
  return out;
}

}  // namespace dravo::pptx::placeholder_text
