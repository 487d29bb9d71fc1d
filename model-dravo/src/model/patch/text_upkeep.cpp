/*
 * Tells whether a body has any text, judged by length alone so that a space counts, and keeps
 * paragraph lists from being empty.
 */
#include "model/patch/text_upkeep.hpp"

namespace dravo {

bool text_body_is_blank(const TextBody& body) {
  for (const TextParagraph& p : body.paragraphs) {
    for (const TextRun& r : p.runs) {
      if (!r.text.empty()) return false;
    }
  }
  return true;
}

void ensure_one_paragraph(std::vector<TextParagraph>& paragraphs) {
  if (paragraphs.empty()) paragraphs.emplace_back();
}

}  // namespace dravo
