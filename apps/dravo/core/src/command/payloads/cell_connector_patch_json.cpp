// The codecs of the table-cell and connector patches, compiled here once.
#include "command/payloads/cell_connector_patch_json.hpp"

#include "json/compile.hpp"
#include "json/text_reader.hpp"

DRAVO_JSON_COMPILE(dravo::TableCellPatch);
DRAVO_JSON_COMPILE(dravo::ConnectorPatch);

namespace dravo::core {
namespace {

template <class P>
std::expected<P, std::string> read_tree(const json::JsonValue& value) {
  json::TreeReader t;
  P out;
  if (!json::Codec<P>::read(t, value, out)) return std::unexpected(t.message());
  return out;
}

template <class P>
std::expected<P, std::string> read_text(std::string_view text) {
  json::TextReader r(text);
  json::JsonValue tree;
  if (!r.parse_value(tree) || !r.finish()) return std::unexpected(r.take_error().text());
  return read_tree<P>(tree);
}

template <class P>
std::string write(const P& p) {
  std::string out;
  json::Codec<P>::write(out, p);
  return out;
}

}  // namespace

std::expected<TableCellPatch, std::string> read_table_cell_patch(const json::JsonValue& value) {
  return read_tree<TableCellPatch>(value);
}
std::expected<ConnectorPatch, std::string> read_connector_patch(const json::JsonValue& value) {
  return read_tree<ConnectorPatch>(value);
}
std::expected<TableCellPatch, std::string> table_cell_patch_from_text(std::string_view text) {
  return read_text<TableCellPatch>(text);
}
std::expected<ConnectorPatch, std::string> connector_patch_from_text(std::string_view text) {
  return read_text<ConnectorPatch>(text);
}
std::string table_cell_patch_to_json(const TableCellPatch& patch) { return write(patch); }
std::string connector_patch_to_json(const ConnectorPatch& patch) { return write(patch); }

}  // namespace dravo::core
