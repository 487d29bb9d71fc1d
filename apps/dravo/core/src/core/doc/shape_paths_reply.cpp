/*
 * Resolves a path query to outlines and appends the result to a string as JSON. The two public
 * functions are separate steps: one picks the preset or connector geometry, the other serialises
 * whatever came out, using one list writer for paths, commands, sites and handles.
 */
#include "core/doc/shape_paths_reply.hpp"

#include "coremodel/geometry/geometry_json.hpp"
#include "json/writer.hpp"

namespace dravo::core {
namespace {

template <class T, class F>
void put_list(std::string& out, const std::vector<T>& items, F write) {
  json::put_char(out, '[');
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The comma goes before every item but the first, so an empty list gives [] and no comma
    // trails.
    if (i) json::put_char(out, ',');
    write(out, items[i]);
  }
  json::put_char(out, ']');
}

void write_path(std::string& out, const ResolvedPath& path) {
  json::put_text(out, path.fill ? "{\"fill\":true" : "{\"fill\":false");
  json::put_text(out, path.stroke ? ",\"stroke\":true" : ",\"stroke\":false");
  json::put_text(out, ",\"commands\":");
  put_list(out, path.commands, write_path_cmd_json);
  json::put_text(out, ",\"darken\":");
  json::append_f64(out, path.darken);
  json::put_char(out, '}');
}

}  // namespace

ShapePathResult shape_paths_for_query(const PathQuery& query) {
  const AdjustMap adjust(query.adjust.begin(), query.adjust.end());
  if (const auto* preset = std::get_if<Preset>(&query.kind))
    return shape_path_result(*preset, query.w, query.h, adjust, ArcForm::cubics);
  // A query that is not a preset must hold a connector; std::get throws std::bad_variant_access
  // otherwise.
  const auto& connector = std::get<PathKindConnector>(query.kind);
  return connector_shape_path_result(connector.kind, connector.bends, query.w, query.h, adjust, ArcForm::cubics);
}

void write_shape_paths_json(std::string& out, const ShapePathResult& result) {
  json::put_text(out, "{\"paths\":");
  put_list(out, result.paths, write_path);
  json::put_text(out, ",\"sites\":");
  put_list(out, result.sites, write_site_json);
  json::put_text(out, ",\"textRect\":");
  write_text_rect_json(out, result.text_rect);
  // Readers of the reply must accept a missing "handles" key as an empty list.
  if (!result.handles.empty()) {
    json::put_text(out, ",\"handles\":");
    put_list(out, result.handles, write_handle_json);
  }
  json::put_char(out, '}');
}

}  // namespace dravo::core
