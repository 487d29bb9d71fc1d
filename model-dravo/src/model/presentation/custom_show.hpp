#pragma once
// A named, ordered selection of the document's slides that can be shown
// instead of the whole document. Ids, names and slide ids are checked when a
// list of custom shows is set, not when it is read.

#include <cstdint>
#include <string>
#include <vector>

#include "json/declare.hpp"

namespace dravo {

struct CustomShow {
  std::uint32_t id = 0;
  std::string name;
  std::vector<std::uint64_t> slide_ids;  // in presentation order; repeats allowed

  friend bool operator==(const CustomShow&, const CustomShow&);
};

template <class = void>
constexpr auto json_declaration(json::For<CustomShow>) {
  using json::field;
  return json::compiled_apart(json::record<CustomShow>("CustomShow", field("id", &CustomShow::id), field("name", &CustomShow::name),
                                  field("slideIds", &CustomShow::slide_ids).defaulted()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::CustomShow);
