// The codecs of the table-cell and connector patches, compiled here once.
#include "core/command/payloads/cell_connector_patch_json.hpp"

#include "core/command/payloads/patch_json_steps.hpp"
#include "json/compile.hpp"

// Pairs with the extern line in the header, which sends users of the codec here; without this line
// they would have no definition to link to.
DRAVO_JSON_COMPILE(dravo::TableCellPatch);
DRAVO_JSON_COMPILE(dravo::ConnectorPatch);

namespace dravo::core {

// The four readers forward to shared templates and differ just in the patch type they name, so a
// failed reading comes back as the message, not as an exception thrown here.
std::expected<TableCellPatch, std::string> read_table_cell_patch(const json::JsonValue& value) {
  return patch_json::read_tree<TableCellPatch>(value);
}
std::expected<ConnectorPatch, std::string> read_connector_patch(const json::JsonValue& value) {
  return patch_json::read_tree<ConnectorPatch>(value);
}
std::expected<TableCellPatch, std::string> table_cell_patch_from_text(std::string_view text) {
  return patch_json::read_text<TableCellPatch>(text);
}
std::expected<ConnectorPatch, std::string> connector_patch_from_text(std::string_view text) {
  return patch_json::read_text<ConnectorPatch>(text);
}
// A member still at its default is left out, since each field is declared with omit_if_default().
std::string table_cell_patch_to_json(const TableCellPatch& patch) { return patch_json::write(patch); }
std::string connector_patch_to_json(const ConnectorPatch& patch) { return patch_json::write(patch); }

}  // namespace dravo::core
