#pragma once
// The connector records at the command boundary: reading the "target"
// argument and writing entries, read results and errors as compact JSON.
// The only unit that instantiates these records' codecs is connector_json.cpp.

#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "appcommon/connectors/connector_types.hpp"
#include "json/error.hpp"
#include "json/registry.hpp"
#include "json/value.hpp"

namespace dravo::connectors {

// The target of a command's arguments (a JSON object) under the key
// "target". On failure, the command layer's invalid-argument text naming the
// argument and the command, then the reader's message. An object target may
// also carry "connectionId" (a string), which the declared form skips.
std::expected<ConnectorTarget, std::string> read_connector_target_arg(std::string_view command,
                                                                      const json::JsonValue& args);

// One target or auth record from JSON text (the declared form alone).
std::expected<ConnectorTarget, json::JsonError> read_connector_target_json(std::string_view text);
std::expected<ConnectorAuth, json::JsonError> read_connector_auth_json(std::string_view text);

std::string write_connector_entry_json(const ConnectorEntry& entry);
std::string write_connector_entries_json(std::span<const ConnectorEntry> entries);
std::string write_connector_read_result_json(const ConnectorReadResult& result);
std::string write_connector_error_json(const ConnectorError& error);

// The records above and their enumerations, by name (dravo-tool json-read).
void register_connector_json_types(json::Registry& r);

}  // namespace dravo::connectors
