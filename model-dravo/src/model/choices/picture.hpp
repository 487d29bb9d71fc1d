#pragma once
// The recolouring of a picture. Layout as in choices/text.hpp.

#include <variant>

#include "coremodel/color/rgb.hpp"
#include "json/declare.hpp"
#include "model/values/rgb_json.hpp"

namespace dravo {

struct RecolorNone {
  friend bool operator==(const RecolorNone&, const RecolorNone&) = default;
};
struct RecolorGrayscale {
  friend bool operator==(const RecolorGrayscale&, const RecolorGrayscale&) = default;
};
struct RecolorSepia {
  friend bool operator==(const RecolorSepia&, const RecolorSepia&) = default;
};
struct RecolorBlackWhite {
  double threshold = 0;
  friend bool operator==(const RecolorBlackWhite&, const RecolorBlackWhite&) = default;
};
struct RecolorDuotone {
  Rgb dark;
  Rgb light;
  friend bool operator==(const RecolorDuotone&, const RecolorDuotone&) = default;
};

struct Recolor
    : std::variant<RecolorNone, RecolorGrayscale, RecolorSepia, RecolorBlackWhite, RecolorDuotone> {
  using variant::variant;
};


// JSON form: {"kind": name, "value": data}.
template <class = void>
constexpr auto json_declaration(json::For<Recolor>) {
  using json::field;
  return json::compiled_apart(json::kind_value<Recolor>(
      "Recolor", json::unit("none"), json::unit("grayscale"), json::unit("sepia"),
      json::body("blackWhite", field("threshold", &RecolorBlackWhite::threshold)),
      json::body("duotone", field("dark", &RecolorDuotone::dark),
                 field("light", &RecolorDuotone::light))));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Recolor);
