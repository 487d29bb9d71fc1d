/*
 * Appends compact JSON for geometry records to a string owned by the caller, without clearing it,
 * so one writer can nest its output inside another's. Path commands and custom paths are handed to
 * the generic json::write_json; the evaluated records are written key by key. Each object writer
 * keeps its own flag for comma placement, and the shape-path writer combines the others through
 * list.
 */
#include "coremodel/geometry/geometry_json.hpp"

#include "json/json.hpp"

namespace dravo {
namespace {

// The flag must start as true for each object: the first key gets no comma and clears it, later
// keys get one. The caller must append a value right after this call.
void key(std::string& out, bool& first, std::string_view k) {
  if (!first) out += ',';
  first = false;
  json::append_string(out, k);
  out += ':';
}

void num(std::string& out, bool& first, std::string_view k, double v) {
  key(out, first, k);
  json::append_f64(out, v);
}

template <class T, class F>
void list(std::string& out, const std::vector<T>& items, F write) {
  out += '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    write(out, items[i]);
  }
  out += ']';
}

}  // namespace

void write_path_cmd_json(std::string& out, const PathCmd& cmd) { json::write_json(out, cmd); }

void write_geom_path_json(std::string& out, const GeomPath& path) { json::write_json(out, path); }

void write_eval_path_json(std::string& out, const ResolvedPath& path) {
  out += '{';
  bool first = true;
  key(out, first, "fill");
  out += path.fill ? "true" : "false";
  key(out, first, "stroke");
  out += path.stroke ? "true" : "false";
  key(out, first, "commands");
  list(out, path.commands, write_path_cmd_json);
  // Minus zero compares equal to 0 and is left out too.
  if (path.darken != 0) num(out, first, "darken", path.darken);
  out += '}';
}

void write_site_json(std::string& out, const ConnectionSite& site) {
  out += '{';
  bool first = true;
  num(out, first, "x", site.x);
  num(out, first, "y", site.y);
  num(out, first, "angleDeg", site.angle_deg);
  out += '}';
}

void write_text_rect_json(std::string& out, const TextRect& rect) {
  out += '{';
  bool first = true;
  num(out, first, "l", rect.l);
  num(out, first, "t", rect.t);
  num(out, first, "r", rect.r);
  num(out, first, "b", rect.b);
  out += '}';
}

void write_handle_axis_json(std::string& out, const HandleAxis& axis) {
  out += '{';
  bool first = true;
  key(out, first, "adj");
  json::append_string(out, axis.adj);
  num(out, first, "base", axis.base);
  num(out, first, "k", axis.k);
  num(out, first, "min", axis.min);
  num(out, first, "max", axis.max);
  // The axis objects keep their numeric limits even without samples, so a reader must treat a
  // missing key as an empty list.
  if (!axis.samples.empty()) {
    key(out, first, "samples");
    // A pair becomes a two-element array, for example [50000.0,50.0], to keep long sample lists
    // short.
    list(out, axis.samples, [](std::string& o, const std::pair<double, double>& s) {
      o += '[';
      json::append_f64(o, s.first);
      o += ',';
      json::append_f64(o, s.second);
      o += ']';
    });
  }
  out += '}';
}

void write_handle_json(std::string& out, const AdjustHandle& handle) {
  out += '{';
  bool first = true;
  num(out, first, "x", handle.x);
  num(out, first, "y", handle.y);
  if (handle.polar) {
    key(out, first, "polar");
    out += "true";
  }
  if (handle.x_axis) {
    key(out, first, "xAxis");
    write_handle_axis_json(out, *handle.x_axis);
  }
  if (handle.y_axis) {
    key(out, first, "yAxis");
    write_handle_axis_json(out, *handle.y_axis);
  }
  out += '}';
}

void write_shape_path_result_json(std::string& out, const ShapePathResult& result) {
  out += '{';
  bool first = true;
  key(out, first, "paths");
  list(out, result.paths, write_eval_path_json);
  key(out, first, "sites");
  list(out, result.sites, write_site_json);
  key(out, first, "textRect");
  write_text_rect_json(out, result.text_rect);
  // An empty handle list is still written, as [], unlike the optional keys inside a handle.
  key(out, first, "handles");
  list(out, result.handles, write_handle_json);
  out += '}';
}

}  // namespace dravo
