#pragma once
// A further design of a document: its own id (which slides name), slide
// master, layouts and theme. All four members are required in JSON; ids are
// checked (non-zero, used once) when a whole document is loaded.

#include <cstdint>
#include <vector>

#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "json/declare.hpp"
#include "model/theme/theme.hpp"

namespace dravo {

struct Design {
  std::uint32_t id = 0;
  SlideMaster master;
  std::vector<Layout> layouts;
  Theme theme;

  friend bool operator==(const Design&, const Design&);
};

template <class = void>
constexpr auto json_declaration(json::For<Design>) {
  using json::field;
  return json::compiled_apart(json::record<Design>("Design", field("id", &Design::id), field("master", &Design::master),
                              field("layouts", &Design::layouts), field("theme", &Design::theme)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Design);
