#pragma once
// Everything the page needs to draw one shape or connector of a given size:
// its paths, connection sites, text rectangle and adjust handles.

#include <cstdint>
#include <vector>

#include "coremodel/geometry/connector.hpp"
#include "coremodel/geometry/evaluate.hpp"
#include "coremodel/geometry/handles.hpp"

namespace dravo {

struct ShapePathResult {
  std::vector<ResolvedPath> paths;
  std::vector<ConnectionSite> sites;
  TextRect text_rect;
  std::vector<AdjustHandle> handles;

  friend bool operator==(const ShapePathResult&, const ShapePathResult&) = default;
};

enum class ArcForm : std::uint8_t {
  cubics,  // every arc replaced by cubic curves, as answered to the page
  raw,     // arcs kept as the evaluation emits them
};

ShapePathResult shape_path_result(const Preset& geometry, double w, double h, const AdjustMap& adjust,
                                  ArcForm arcs = ArcForm::cubics);

// A connector: one unfilled, stroked path; no sites, the text rectangle is
// the frame, no handles.
ShapePathResult connector_shape_path_result(ConnectorKind kind, std::uint8_t bends, double w, double h,
                                            const AdjustMap& adjust, ArcForm arcs = ArcForm::cubics);

}  // namespace dravo
