#pragma once
// What a slide master's date, footer and slide-number placeholders show.
// An empty footer text is present (and written); none means no footer text.

#include <optional>
#include <string>

#include "model/choices/text.hpp"
#include "json/declare.hpp"

namespace dravo {

struct HeaderFooter {
  HfDate date = HfDateOff{};
  std::optional<std::string> footer;
  bool slide_number = false;
  bool not_on_title = false;  // date, footer and number left off title slides

  friend bool operator==(const HeaderFooter&, const HeaderFooter&);
};

template <class = void>
constexpr auto json_declaration(json::For<HeaderFooter>) {
  using json::field;
  using H = HeaderFooter;
  return json::compiled_apart(json::record<H>("HeaderFooter", field("date", &H::date).defaulted(),
                         field("footer", &H::footer).optional().omit_if_default(),
                         field("slideNumber", &H::slide_number).defaulted().omit_if_default(),
                         field("notOnTitle", &H::not_on_title).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::HeaderFooter);
