#pragma once
// Where a hyperlink leads. Layout as in choices/text.hpp.

#include <cstdint>
#include <string>
#include <variant>
#include "json/declare.hpp"

namespace dravo {

// A slide named by its id, or relative to the current one.
struct SlideFirst {
  friend bool operator==(const SlideFirst&, const SlideFirst&) = default;
};
struct SlideLast {
  friend bool operator==(const SlideLast&, const SlideLast&) = default;
};
struct SlideNext {
  friend bool operator==(const SlideNext&, const SlideNext&) = default;
};
struct SlidePrevious {
  friend bool operator==(const SlidePrevious&, const SlidePrevious&) = default;
};
struct SlideLastViewed {
  friend bool operator==(const SlideLastViewed&, const SlideLastViewed&) = default;
};
struct SlideRef
    : std::variant<std::uint64_t, SlideFirst, SlideLast, SlideNext, SlidePrevious, SlideLastViewed> {
  using variant::variant;
};

// A URL, a slide, the end of the show, or a custom show.
struct LinkEndShow {
  friend bool operator==(const LinkEndShow&, const LinkEndShow&) = default;
};
struct LinkCustomShow {
  std::uint32_t id = 0;
  bool return_after = false;
  friend bool operator==(const LinkCustomShow&, const LinkCustomShow&) = default;
};
struct LinkTarget : std::variant<std::string, SlideRef, LinkEndShow, LinkCustomShow> {
  using variant::variant;
};


// JSON forms: {"kind": name, "value": data}.
template <class = void>
constexpr auto json_declaration(json::For<SlideRef>) {
  return json::compiled_apart(json::kind_value<SlideRef>("SlideRef", json::value("id"), json::unit("first"),
                                    json::unit("last"), json::unit("next"),
                                    json::unit("previous"), json::unit("lastViewed")));
}
template <class = void>
constexpr auto json_declaration(json::For<LinkTarget>) {
  using json::field;
  return json::compiled_apart(json::kind_value<LinkTarget>(
      "LinkTarget", json::value("url"), json::value("slide"), json::unit("endShow"),
      json::body("customShow", field("id", &LinkCustomShow::id),
                 field("returnAfter", &LinkCustomShow::return_after).defaulted())));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::SlideRef);
DRAVO_JSON_EXTERN(dravo::LinkTarget);
