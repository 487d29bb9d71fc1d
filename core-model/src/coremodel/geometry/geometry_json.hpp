#pragma once
// JSON form of the geometry records: path commands (tagged by "kind" with
// their fields beside the tag), custom paths, and the evaluated records of a
// shape-path answer. Compact, keys in declaration order, numbers in the
// model's float layout (null when not finite).

#include <string>

#include "coremodel/geometry/path.hpp"
#include "coremodel/geometry/shape_paths.hpp"

namespace dravo {

void write_path_cmd_json(std::string& out, const PathCmd& cmd);
void write_geom_path_json(std::string& out, const GeomPath& path);
// "darken" is left out when it is 0.
void write_eval_path_json(std::string& out, const ResolvedPath& path);
void write_site_json(std::string& out, const ConnectionSite& site);
void write_text_rect_json(std::string& out, const TextRect& rect);
// "samples" is left out when empty.
void write_handle_axis_json(std::string& out, const HandleAxis& axis);
// "polar" is left out when false, each axis when absent.
void write_handle_json(std::string& out, const AdjustHandle& handle);
// {"paths":[...],"sites":[...],"textRect":{...},"handles":[...]}
void write_shape_path_result_json(std::string& out, const ShapePathResult& result);

}  // namespace dravo
