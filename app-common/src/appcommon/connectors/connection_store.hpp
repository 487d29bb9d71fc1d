#pragma once
// The connection list file "connections.json" in the data directory: the
// page's text, kept without any password or token, pretty-printed with the
// members of every object in byte order of their keys.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "appcommon/connectors/connector_types.hpp"
#include "json/value.hpp"

namespace dravo::connectors {

struct ConnectorState;

inline constexpr std::string_view kConnectionsFile = "connections.json";

// The file's text unchanged, or none when there is none.
std::expected<std::optional<std::string>, ConnectorError> load_connection_store(ConnectorState& state);
// Empty, blank or "null" text removes the file; text that is not JSON is
// kind invalid and leaves the file as it was.
std::expected<void, ConnectorError> save_connection_store(ConnectorState& state, std::string_view json_text);

// Removes the members named "password" and "token" at every depth.
void strip_secret_keys(json::JsonValue& value);

// Two-space indented JSON, object members ordered by key bytes.
std::string write_pretty_sorted(const json::JsonValue& value);

}  // namespace dravo::connectors
