#pragma once
// The connector commands at the page's boundary: a command name and its
// arguments as one JSON object with camelCase keys in, the result as JSON
// out. What the shell's command table binds, and what dravo-tool runs.
//
// A save carries a whole file as base64 text and an open answers with one:
// the text of a save's bytes is decoded straight from the arguments' text
// into the one buffer the request is sent from (no tree or copy of it is
// made), and an open's answer is written as the body arrives, into the one
// buffer that is the answer.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "appcommon/connectors/connector_state.hpp"
#include "appcommon/connectors/connector_types.hpp"
#include "base/bytes.hpp"
#include "coremodel/media/base64.hpp"

namespace dravo::connectors {

struct CommandFailure {
  // A ConnectorError as its JSON object when the command ran and failed;
  // otherwise (unknown command, arguments missing or of the wrong type) the
  // command layer's plain text, as a JSON string.
  bool connector_error = false;
  std::string json;
};

// One connector command with its arguments read, ready to run: what the
// arguments' text is no longer needed for.
struct ConnectorCall {
  std::string command;
  ConnectorTarget target;
  std::string path;                  // or the source of a rename
  std::string to;                    // the destination of a rename
  std::string text;                  // the list of a store save, the id of a secret command
  std::string secret;                // of connector_secret_set
  std::optional<std::string> if_match;
  bool flag = false;                 // ifNoneMatch of a write, overwrite of a rename
  std::expected<Bytes, Base64Error> bytes;  // of a write, decoded
};

// Reads a command's arguments; the failures of the arguments themselves
// (not JSON, unknown command, a key missing or of the wrong type). A save
// whose base64 does not decode is read: it fails when it runs, as the
// command would, before anything is sent.
std::expected<ConnectorCall, CommandFailure> read_connector_call(std::string_view command,
                                                                 std::string_view args_json);
// Runs a command read by read_connector_call: its result JSON.
std::expected<std::string, CommandFailure> run_connector_call(ConnectorState& state, std::string_view window,
                                                              const ConnectorCall& call);

// The result JSON of one of the twelve "connector_" commands: read, then run.
std::expected<std::string, CommandFailure> invoke_connector_command(ConnectorState& state, std::string_view window,
                                                                    std::string_view command,
                                                                    std::string_view args_json);

}  // namespace dravo::connectors
