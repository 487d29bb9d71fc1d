#pragma once
// Small readers that look at placeholder shapes without turning them into
// model shapes: the placeholder types of a tree (to judge which layout a
// slide fits), a placeholder's own prompt, the size of its first run, and
// the plain text and first field of header and footer placeholders.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ooxml/xml/element.hpp"
#include "pptx/warnings/warnings.hpp"
#include "model/text/text_body.hpp"

namespace dravo::pptx {

// Appends the ph type ("obj" when absent) of every placeholder of the tree
// in document order, into groups and the branch of alternate content.
void collect_placeholder_types(const ooxml::XmlElement& tree, std::vector<std::string>& types);

// True for the types that hold content: obj, pic, tbl, dgm, chart, media,
// body and clipArt (exact case).
bool is_content_placeholder_type(std::string_view type);

// The prompt of a placeholder with hasCustomPrompt: its paragraphs' texts
// joined with line feeds; none otherwise.
std::optional<std::string> read_placeholder_prompt(const ooxml::XmlElement& shape, const ooxml::XmlElement& ph);

// The "sz" of the first run's (or field's) rPr of the first paragraph, else
// of that paragraph's endParaRPr.
std::optional<std::uint32_t> first_run_size(const ooxml::XmlElement* tx_body);

// The text of the runs that are no fields, all paragraphs run together, and
// the field of the first field run.
std::pair<std::string, std::optional<TextField>> read_placeholder_text(const ooxml::XmlElement& shape,
                                                                        WarningSink& sink);

// Each paragraph's runs' texts, joined.
std::vector<std::string> model_paragraph_texts(const std::vector<TextParagraph>& paragraphs);

}  // namespace dravo::pptx
