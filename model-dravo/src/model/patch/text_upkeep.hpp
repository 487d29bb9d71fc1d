#pragma once
// Emptiness tests and upkeep of text bodies shared by the JSON writers,
// the PPTX reader and writer and the edit commands.

#include <vector>

#include "model/text/text_body.hpp"

namespace dravo {

// True for a body without paragraphs and when no run has any text.
bool text_body_is_blank(const TextBody& body);
// An empty list gets one empty paragraph; a list with paragraphs stays.
void ensure_one_paragraph(std::vector<TextParagraph>& paragraphs);

}  // namespace dravo
