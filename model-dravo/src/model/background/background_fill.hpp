#pragma once
// The richer fills of a slide background: a gradient of model colours, a
// preset pattern and a picture from the media store. Values are carried
// unchanged; range checks belong to the edit that installs a background.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/enums/shape.hpp"
#include "model/fill/color.hpp"
#include "json/declare.hpp"

namespace dravo {

struct BgStop {
  double pos = 0;           // fraction along the gradient
  Color color;
  double transparency = 0;  // 0 opaque .. 1 fully transparent

  friend bool operator==(const BgStop&, const BgStop&);
};

struct BgGradient {
  std::vector<BgStop> stops;
  double angle_deg = 0;  // used by linear gradients only
  GradientShape shape = GradientShape::linear;

  friend bool operator==(const BgGradient&, const BgGradient&);
};

struct PatternFill {
  std::string preset;  // DrawingML preset pattern name, kept as plain text
  Color fg;
  Color bg;

  friend bool operator==(const PatternFill&, const PatternFill&);
};

// Left, top, right and bottom offsets of a stretched picture, as fractions of
// the background's size.
using FillOffsets = std::array<double, 4>;
using DoublePair = std::array<double, 2>;

struct PictureFill {
  std::uint32_t media = 0;  // media store id
  bool tile = false;        // repeated as tiles rather than stretched
  double transparency = 0;
  FillOffsets offsets{};
  DoublePair tile_offset{};           // EMU
  DoublePair tile_scale{1.0, 1.0};    // 1 = 100 %

  friend bool operator==(const PictureFill&, const PictureFill&);
};

// The writer leaves a picture's members out at these defaults. A NaN is
// never equal; a negative zero equals zero.
constexpr bool is_default_tile_scale(const DoublePair& p) { return p[0] == 1.0 && p[1] == 1.0; }
constexpr bool is_default_tile_offset(const DoublePair& p) { return p[0] == 0.0 && p[1] == 0.0; }
constexpr bool is_default_fill_offsets(const FillOffsets& o) {
  return o[0] == 0.0 && o[1] == 0.0 && o[2] == 0.0 && o[3] == 0.0;
}

template <class = void>
constexpr auto json_declaration(json::For<BgStop>) {
  using json::field;
  return json::compiled_apart(json::record<BgStop>("BgStop", field("pos", &BgStop::pos), field("color", &BgStop::color),
                              field("transparency", &BgStop::transparency).defaulted().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<BgGradient>) {
  using json::field;
  return json::compiled_apart(json::record<BgGradient>("BgGradient", field("stops", &BgGradient::stops),
                                  field("angleDeg", &BgGradient::angle_deg).defaulted(),
                                  field("shape", &BgGradient::shape).defaulted()));
}

template <class = void>
constexpr auto json_declaration(json::For<PatternFill>) {
  using json::field;
  return json::compiled_apart(json::record<PatternFill>("PatternFill", field("preset", &PatternFill::preset),
                                   field("fg", &PatternFill::fg), field("bg", &PatternFill::bg)));
}

template <class = void>
constexpr auto json_declaration(json::For<PictureFill>) {
  using json::field;
  return json::compiled_apart(json::record<PictureFill>(
      "PictureFill", field("media", &PictureFill::media),
      field("tile", &PictureFill::tile).defaulted().omit_if_default(),
      field("transparency", &PictureFill::transparency).defaulted().omit_if_default(),
      field("offsets", &PictureFill::offsets).defaulted().omit_when(&is_default_fill_offsets),
      field("tileOffset", &PictureFill::tile_offset).defaulted().omit_when(&is_default_tile_offset),
      field("tileScale", &PictureFill::tile_scale).defaulted(DoublePair{1.0, 1.0}).omit_when(&is_default_tile_scale)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::BgStop);
DRAVO_JSON_EXTERN(dravo::BgGradient);
DRAVO_JSON_EXTERN(dravo::PatternFill);
DRAVO_JSON_EXTERN(dravo::PictureFill);
