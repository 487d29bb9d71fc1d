#include "appcommon/connectors/connector_json.hpp"

#include "json/compile.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"

DRAVO_JSON_COMPILE(dravo::connectors::ConnectorAuth);
DRAVO_JSON_COMPILE(dravo::connectors::ConnectorTarget);
DRAVO_JSON_COMPILE(dravo::connectors::ConnectorError);
DRAVO_JSON_COMPILE(dravo::connectors::ConnectorEntry);
DRAVO_JSON_COMPILE(dravo::connectors::ConnectorReadResult);

namespace dravo::connectors {

namespace {

std::string invalid_arg(std::string_view command, std::string_view message) {
  std::string s = "invalid args `target` for command `";
  s += command;
  s += "`: ";
  s += message;
  return s;
}

}  // namespace

std::expected<ConnectorTarget, std::string> read_connector_target_arg(std::string_view command,
                                                                      const json::JsonValue& args) {
  const json::JsonValue* target = args.is_object() ? args.find("target") : nullptr;
  if (!target) {
    std::string m = "command ";
    m += command;
    m += " missing required key target";
    return std::unexpected(invalid_arg(command, m));
  }
  auto read = json::read_json_tree<ConnectorTarget>(*target);
  if (!read) return std::unexpected(invalid_arg(command, read.error().text()));
  if (target->is_object()) {
    if (const json::JsonValue* id = target->find("connectionId"); id && !id->is_null()) {
      if (!id->is_string())
        return std::unexpected(invalid_arg(command, "invalid type: " + json::describe(*id) +
                                                        ", expected a string"));
      read->connection_id = id->as_string();
    }
  }
  return std::move(*read);
}

std::expected<ConnectorTarget, json::JsonError> read_connector_target_json(std::string_view text) {
  return json::read_json_text<ConnectorTarget>(text);
}

std::expected<ConnectorAuth, json::JsonError> read_connector_auth_json(std::string_view text) {
  return json::read_json_text<ConnectorAuth>(text);
}

std::string write_connector_entry_json(const ConnectorEntry& entry) { return json::to_json(entry); }

std::string write_connector_entries_json(std::span<const ConnectorEntry> entries) {
  std::string out = "[";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ',';
    json::write_json(out, entries[i]);
  }
  out += ']';
  return out;
}

std::string write_connector_read_result_json(const ConnectorReadResult& result) { return json::to_json(result); }

std::string write_connector_error_json(const ConnectorError& error) { return json::to_json(error); }

void register_connector_json_types(json::Registry& r) {
  r.add<ConnectorAuth>("ConnectorAuth");
  r.add<ConnectorTarget>("ConnectorTarget");
  r.add<ConnectorErrorKind>("ConnectorErrorKind");
  r.add<ConnectorError>("ConnectorError");
  r.add<EntryKind>("EntryKind");
  r.add<ConnectorEntry>("ConnectorEntry");
  r.add<ConnectorReadResult>("ConnectorReadResult");
}

}  // namespace dravo::connectors
