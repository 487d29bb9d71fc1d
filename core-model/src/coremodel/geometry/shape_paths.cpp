/*
 * Gathers the paths, sites, text rectangle and handles of a shape or connector, all computed from
 * the same size and adjust values. Arcs are converted only in finished path commands, so the
 * ArcForm changes nothing else in the result.
 */
#include "coremodel/geometry/shape_paths.hpp"

namespace dravo {

ShapePathResult shape_path_result(const Preset& geometry, double w, double h, const AdjustMap& adjust,
                                  ArcForm arcs) {
  ShapePathResult out;
  out.paths = geometry_paths(geometry, w, h, adjust);
  if (arcs == ArcForm::cubics)
    for (auto& p : out.paths) p.commands = arc_to_cubics(p.commands);
  out.sites = preset_sites(geometry, w, h, adjust);
  out.text_rect = geometry_text_rect(geometry, w, h, adjust);
  out.handles = geometry_handles(geometry, w, h, adjust);
  return out;
}

ShapePathResult connector_shape_path_result(ConnectorKind kind, std::uint8_t bends, double w, double h,
                                            const AdjustMap& adjust, ArcForm arcs) {
  ShapePathResult out;
  auto commands = connector_path(kind, bends, w, h, adjust);
  // This must come before the commands are moved into the path below.
  if (arcs == ArcForm::cubics) commands = arc_to_cubics(commands);
  out.paths.push_back(ResolvedPath{std::move(commands), false, true, 0.0});
  out.text_rect = {0, 0, w, h};
  return out;
}

}  // namespace dravo
