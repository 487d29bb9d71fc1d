#pragma once
// A click action or a text run's link: where it leads and an optional
// tooltip. A URL target is kept as any text, unchecked; deciding whether and
// how to follow it belongs to whoever opens links. Named slides and custom
// shows are not looked up here.

#include <optional>
#include <string>

#include "model/choices/link.hpp"
#include "json/declare.hpp"

namespace dravo {

struct Hyperlink {
  LinkTarget target;
  std::optional<std::string> tooltip;

  friend bool operator==(const Hyperlink&, const Hyperlink&);
};

template <class = void>
constexpr auto json_declaration(json::For<Hyperlink>) {
  using json::field;
  return json::compiled_apart(json::record<Hyperlink>("Hyperlink", field("target", &Hyperlink::target),
                                 field("tooltip", &Hyperlink::tooltip).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Hyperlink);
