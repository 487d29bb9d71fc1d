#pragma once
// What the design, background and header-and-footer edit commands change.
// Only read (they arrive in edit commands): a layout is named as the
// commands name it, an unknown one refused with its text quoted.

#include <cstdint>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "model/values/layout_ref.hpp"

namespace dravo {

struct TargetMaster {
  friend bool operator==(const TargetMaster&, const TargetMaster&) = default;
};
struct TargetAll {
  friend bool operator==(const TargetAll&, const TargetAll&) = default;
};

// The master, or one layout named by its kind.
struct DesignTarget : std::variant<TargetMaster, LayoutRef> {
  using variant::variant;
};

// Slides by id, one layout, or the master.
struct BackgroundTarget : std::variant<std::vector<std::uint64_t>, LayoutRef, TargetMaster> {
  using variant::variant;
};

// Every slide, or the slides with these ids.
struct HfTarget : std::variant<TargetAll, std::vector<std::uint64_t>> {
  using variant::variant;
};


// JSON forms: {"kind": name, "value": data}; only ever read.
template <class = void>
constexpr auto json_declaration(json::For<DesignTarget>) {
  return json::compiled_apart(json::kind_value<DesignTarget>("DesignTarget", json::unit("master"),
                                        json::value("layout")));
}
template <class = void>
constexpr auto json_declaration(json::For<BackgroundTarget>) {
  return json::compiled_apart(json::kind_value<BackgroundTarget>("BackgroundTarget", json::value("slides"),
                                            json::value("layout"), json::unit("master")));
}
template <class = void>
constexpr auto json_declaration(json::For<HfTarget>) {
  return json::compiled_apart(json::kind_value<HfTarget>("HfTarget", json::unit("all"), json::value("slides")));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::DesignTarget);
DRAVO_JSON_EXTERN(dravo::BackgroundTarget);
DRAVO_JSON_EXTERN(dravo::HfTarget);
