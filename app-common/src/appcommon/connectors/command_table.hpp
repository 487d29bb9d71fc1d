#pragma once
// The connector commands at the page's boundary: a command name and its
// arguments as one JSON object with camelCase keys in, the result as JSON
// out. What the shell's command table will bind, and what dravo-tool runs.

#include <expected>
#include <string>
#include <string_view>

#include "appcommon/connectors/connector_state.hpp"

namespace dravo::connectors {

struct CommandFailure {
  // A ConnectorError as its JSON object when the command ran and failed;
  // otherwise (unknown command, arguments missing or of the wrong type) the
  // command layer's plain text, as a JSON string.
  bool connector_error = false;
  std::string json;
};

// The result JSON of one of the twelve "connector_" commands.
std::expected<std::string, CommandFailure> invoke_connector_command(ConnectorState& state, std::string_view window,
                                                                    std::string_view command,
                                                                    std::string_view args_json);

}  // namespace dravo::connectors
