#pragma once
// The text of an automatic shape or a table cell: body-wide properties and
// paragraphs; a paragraph holds runs, a run a piece of text with its
// character properties, optionally standing for a field and carrying a
// link. Lists keep their order. Reading accepts a body without paragraphs
// and a paragraph without runs; giving an empty body one paragraph is left
// to the edits and readers that install a body.

#include <optional>
#include <string>
#include <vector>

#include "base/indirect.hpp"
#include "model/choices/text.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/link/hyperlink.hpp"
#include "model/text/body_props.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"

namespace dravo {

struct TextRun {
  RunProperties props;  // every member absent: nothing set at this level
  std::string text;
  // Few runs are fields or carry a link: boxed, each costs a run a pointer
  // rather than its whole size (a run is then 240 bytes, not 344).
  std::optional<Indirect<TextField>> field;
  std::optional<Indirect<Hyperlink>> hyperlink;

  friend bool operator==(const TextRun&, const TextRun&);
};

struct TextParagraph {
  TextParagraphProps props;
  std::vector<TextRun> runs;

  friend bool operator==(const TextParagraph&, const TextParagraph&);
};

struct TextBody {
  BodyProps props;
  std::vector<TextParagraph> paragraphs;

  friend bool operator==(const TextBody&, const TextBody&);
};

template <class = void>
constexpr auto json_declaration(json::For<TextRun>) {
  using json::field;
  return json::compiled_apart(json::record<TextRun>("TextRun", field("props", &TextRun::props).defaulted().omit_if_default(),
                               field("text", &TextRun::text),
                               field("field", &TextRun::field).optional().omit_if_default(),
                               field("hyperlink", &TextRun::hyperlink).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<TextParagraph>) {
  using json::field;
  return json::compiled_apart(json::record<TextParagraph>("TextParagraph",
                                     field("props", &TextParagraph::props).defaulted().omit_if_default(),
                                     field("runs", &TextParagraph::runs).defaulted()));
}

template <class = void>
constexpr auto json_declaration(json::For<TextBody>) {
  using json::field;
  return json::compiled_apart(json::record<TextBody>("TextBody", field("props", &TextBody::props).defaulted(),
                                field("paragraphs", &TextBody::paragraphs).defaulted()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::TextRun);
DRAVO_JSON_EXTERN(dravo::TextParagraph);
DRAVO_JSON_EXTERN(dravo::TextBody);
