#pragma once
// A named group of consecutive slides in the slide list. A document's
// sections, joined in order, hold every slide once in slide order; that is
// checked when a whole document is loaded, not when a section is read.

#include <cstdint>
#include <string>
#include <vector>

#include "json/declare.hpp"

namespace dravo {

struct Section {
  std::string name;
  std::vector<std::uint64_t> slide_ids;  // in slide order; may be empty

  friend bool operator==(const Section&, const Section&);
};

template <class = void>
constexpr auto json_declaration(json::For<Section>) {
  using json::field;
  return json::compiled_apart(json::record<Section>("Section", field("name", &Section::name),
                               field("slideIds", &Section::slide_ids).defaulted()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Section);
