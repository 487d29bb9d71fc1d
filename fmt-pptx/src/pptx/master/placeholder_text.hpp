#pragma once
// Small readers that look at placeholder shapes without turning them into
// model shapes: the placeholder types of a slide's tree (which layout the
// slide fits), and the prompt, first run size and plain text of a master's
// or layout's placeholder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ooxml/xml/element.hpp"
#include "pptx/warnings/warnings.hpp"
#include "text/text_body.hpp"

namespace dravo::pptx::placeholder_text {

// The ph element of a shape element: its first child element whose name
// begins with "nv", that element's nvPr, its ph. Null when any is missing.
const ooxml::XmlElement* placeholder_ph(const ooxml::XmlElement& shape);

// The "type" of every placeholder of the tree in document order ("obj" when
// absent), into groups and through the chosen branch (Fallback, else
// Choice) of alternate content. Nesting is walked without recursion.
std::vector<std::string> collect_placeholder_types(const ooxml::XmlElement& sp_tree);

// The list without the header and footer types "sldNum", "ftr", "hdr", "dt".
std::vector<std::string> slide_placeholder_types(std::vector<std::string> types);

// "obj", "pic", "tbl", "dgm", "chart", "media", "body", "clipArt".
bool is_content_placeholder_type(std::string_view type);

// For each paragraph the texts of its runs, fields included.
std::vector<std::string> model_paragraph_texts(const std::vector<TextParagraph>& paragraphs);

// With hasCustomPrompt true and a txBody: its paragraph texts joined by
// line feeds.
std::optional<std::string> read_placeholder_prompt(const ooxml::XmlElement& shape, const ooxml::XmlElement& ph);

// The "sz" of the first run or field of the first paragraph that has rPr,
// else of its endParaRPr.
std::optional<std::uint32_t> first_run_size(const ooxml::XmlElement* tx_body);

// The text of the runs that are no fields, all paragraphs run together, and
// the field of the first run that has one.
std::pair<std::string, std::optional<TextField>> read_placeholder_text(const ooxml::XmlElement& shape,
                                                                       WarningSink& sink);

}  // namespace dravo::pptx::placeholder_text
