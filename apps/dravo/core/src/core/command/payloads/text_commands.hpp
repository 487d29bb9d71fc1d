#pragma once
// Payloads of the commands that replace a shape's text, format a range of
// characters or chosen paragraphs, set text body properties, and set or
// remove links on text and click actions on shapes.

#include <cstdint>
#include <optional>
#include <vector>

#include "base/indirect.hpp"
#include "core/command/payloads/text_patch_json.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/link/hyperlink.hpp"
#include "model/text/body_props.hpp"
#include "model/text/run_props.hpp"
#include "model/text/text_body.hpp"

namespace dravo::core {

struct SetTextBody {
  std::int64_t shape = 0;  // negative: a temporary id given earlier in the same compound
  Indirect<TextBody> body;  // the whole new text
  friend bool operator==(const SetTextBody&, const SetTextBody&) = default;
};

// "from".."to": a half-open range of code points of one paragraph.
struct SetRunProps {
  std::uint64_t shape = 0;
  std::uint32_t paragraph = 0;
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  Indirect<RunProperties> patch;  // what it gives is set; the rest stays
  friend bool operator==(const SetRunProps&, const SetRunProps&) = default;
};

struct SetParagraphProps {
  std::uint64_t shape = 0;
  std::vector<std::uint32_t> paragraphs;
  TextParagraphPatch patch;
  friend bool operator==(const SetParagraphProps&, const SetParagraphProps&) = default;
};

struct SetBodyProps {
  std::vector<std::uint64_t> shapes;
  Indirect<BodyProps> props;  // whole, not an overlay
  friend bool operator==(const SetBodyProps&, const SetBodyProps&) = default;
};

struct SetHyperlink {
  std::uint64_t shape = 0;
  std::uint32_t paragraph = 0;
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::optional<Hyperlink> link;  // none: the range loses its link
  friend bool operator==(const SetHyperlink&, const SetHyperlink&) = default;
};

struct SetClickAction {
  std::vector<std::uint64_t> shapes;
  std::optional<Hyperlink> action;  // none: no click action
  friend bool operator==(const SetClickAction&, const SetClickAction&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<SetTextBody>) {
  using json::field;
  using P = SetTextBody;
  return json::compiled_apart(json::record<P>("SetTextBody", field("shape", &P::shape), field("body", &P::body)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetRunProps>) {
  using json::field;
  using P = SetRunProps;
  return json::compiled_apart(json::record<P>("SetRunProps", field("shape", &P::shape),
                                              field("paragraph", &P::paragraph), field("from", &P::from),
                                              field("to", &P::to), field("patch", &P::patch)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetParagraphProps>) {
  using json::field;
  using P = SetParagraphProps;
  return json::compiled_apart(json::record<P>("SetParagraphProps", field("shape", &P::shape),
                                              field("paragraphs", &P::paragraphs), field("patch", &P::patch)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetBodyProps>) {
  using json::field;
  using P = SetBodyProps;
  return json::compiled_apart(json::record<P>("SetBodyProps", field("shapes", &P::shapes), field("props", &P::props)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetHyperlink>) {
  using json::field;
  using P = SetHyperlink;
  return json::compiled_apart(json::record<P>("SetHyperlink", field("shape", &P::shape),
                                              field("paragraph", &P::paragraph), field("from", &P::from),
                                              field("to", &P::to), field("link", &P::link).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetClickAction>) {
  using json::field;
  using P = SetClickAction;
  return json::compiled_apart(
      json::record<P>("SetClickAction", field("shapes", &P::shapes), field("action", &P::action).optional()));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::SetTextBody);
DRAVO_JSON_EXTERN(dravo::core::SetRunProps);
DRAVO_JSON_EXTERN(dravo::core::SetParagraphProps);
DRAVO_JSON_EXTERN(dravo::core::SetBodyProps);
DRAVO_JSON_EXTERN(dravo::core::SetHyperlink);
DRAVO_JSON_EXTERN(dravo::core::SetClickAction);
