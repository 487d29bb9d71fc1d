#include "appcommon/connectors/command_table.hpp"

#include "base/try.hpp"
#include "appcommon/connectors/commands.hpp"
#include "appcommon/connectors/connector_json.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"

namespace dravo::connectors {

namespace {

std::string json_string(std::string_view s) {
  std::string out;
  json::append_string(out, s);
  return out;
}

std::string json_optional_string(const std::optional<std::string>& s) { return s ? json_string(*s) : "null"; }

CommandFailure layer_failure(std::string_view text) { return CommandFailure{false, json_string(text)}; }

CommandFailure connector_failure(const ConnectorError& e) { return CommandFailure{true, write_connector_error_json(e)}; }

class ArgReader {
 public:
  ArgReader(std::string_view command, const json::JsonValue& args) : command_(command), args_(args) {}

  std::expected<std::string, CommandFailure> text(std::string_view key) const {
    const json::JsonValue* v = find(key);
    if (!v) return std::unexpected(missing(key));
    if (!v->is_string()) return std::unexpected(wrong(key, *v, "a string"));
    return v->as_string();
  }
  std::expected<std::optional<std::string>, CommandFailure> optional_text(std::string_view key) const {
    const json::JsonValue* v = find(key);
    if (!v || v->is_null()) return std::optional<std::string>{};
    if (!v->is_string()) return std::unexpected(wrong(key, *v, "a string"));
    return std::optional<std::string>(v->as_string());
  }
  std::expected<bool, CommandFailure> boolean(std::string_view key) const {
    const json::JsonValue* v = find(key);
    if (!v) return std::unexpected(missing(key));
    if (v->kind() != json::JsonValue::Kind::Bool) return std::unexpected(wrong(key, *v, "a boolean"));
    return v->as_bool();
  }
  std::expected<ConnectorTarget, CommandFailure> target() const {
    auto t = read_connector_target_arg(command_, args_);
    if (!t) return std::unexpected(layer_failure(t.error()));
    return std::move(*t);
  }

 private:
  const json::JsonValue* find(std::string_view key) const { return args_.is_object() ? args_.find(key) : nullptr; }
  std::string prefix(std::string_view key) const {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command_) + "`: ";
  }
  CommandFailure missing(std::string_view key) const {
    return layer_failure(prefix(key) + "command " + std::string(command_) + " missing required key " +
                         std::string(key));
  }
  CommandFailure wrong(std::string_view key, const json::JsonValue& v, std::string_view expected) const {
    return layer_failure(prefix(key) + "invalid type: " + json::describe(v) + ", expected " + std::string(expected));
  }
  std::string_view command_;
  const json::JsonValue& args_;
};

template <class T, class Write>
std::expected<std::string, CommandFailure> answer(std::expected<T, ConnectorError> r, Write write) {
  if (!r) return std::unexpected(connector_failure(r.error()));
  return write(*r);
}

std::expected<std::string, CommandFailure> answer_null(std::expected<void, ConnectorError> r) {
  if (!r) return std::unexpected(connector_failure(r.error()));
  return std::string("null");
}

}  // namespace

std::expected<std::string, CommandFailure> invoke_connector_command(ConnectorState& state, std::string_view window,
                                                                    std::string_view command,
                                                                    std::string_view args_json) {
  auto parsed = json::parse_json(args_json);
  if (!parsed) return std::unexpected(layer_failure("invalid arguments: " + parsed.error().text()));
  const ArgReader a(command, *parsed);
  const auto optional_string = [](const std::optional<std::string>& s) { return json_optional_string(s); };

  if (command == "connector_list") {
    const ConnectorTarget t = TRY(a.target());
    const std::string path = TRY(a.text("path"));
    return answer(connector_list(state, window, t, path),
                  [](const auto& v) { return write_connector_entries_json(v); });
  }
  if (command == "connector_stat") {
    const ConnectorTarget t = TRY(a.target());
    const std::string path = TRY(a.text("path"));
    return answer(connector_stat(state, window, t, path), [](const auto& v) { return write_connector_entry_json(v); });
  }
  if (command == "connector_read") {
    const ConnectorTarget t = TRY(a.target());
    const std::string path = TRY(a.text("path"));
    return answer(connector_read(state, window, t, path),
                  [](const auto& v) { return write_connector_read_result_json(v); });
  }
  if (command == "connector_write") {
    const ConnectorTarget t = TRY(a.target());
    const std::string path = TRY(a.text("path"));
    const std::string bytes = TRY(a.text("bytesBase64"));
    const std::optional<std::string> if_match = TRY(a.optional_text("ifMatch"));
    const bool if_none_match = TRY(a.boolean("ifNoneMatch"));
    return answer(connector_write(state, window, t, path, bytes, if_match, if_none_match), optional_string);
  }
  if (command == "connector_mkdir") {
    const ConnectorTarget t = TRY(a.target());
    const std::string path = TRY(a.text("path"));
    return answer_null(connector_mkdir(state, window, t, path));
  }
  if (command == "connector_delete") {
    const ConnectorTarget t = TRY(a.target());
    const std::string path = TRY(a.text("path"));
    return answer_null(connector_delete(state, window, t, path));
  }
  if (command == "connector_rename") {
    const ConnectorTarget t = TRY(a.target());
    const std::string from = TRY(a.text("from"));
    const std::string to = TRY(a.text("to"));
    const bool overwrite = TRY(a.boolean("overwrite"));
    return answer_null(connector_rename(state, window, t, from, to, overwrite));
  }
  if (command == "connector_store_load") return answer(connector_store_load(state), optional_string);
  if (command == "connector_store_save") {
    const std::string text = TRY(a.text("json"));
    return answer_null(connector_store_save(state, text));
  }
  if (command == "connector_secret_get") {
    const std::string id = TRY(a.text("id"));
    return answer(connector_secret_get(state, id), optional_string);
  }
  if (command == "connector_secret_set") {
    const std::string id = TRY(a.text("id"));
    const std::string secret = TRY(a.text("secret"));
    return answer_null(connector_secret_set(state, id, secret));
  }
  if (command == "connector_secret_delete") {
    const std::string id = TRY(a.text("id"));
    return answer_null(connector_secret_delete(state, id));
  }
  return std::unexpected(layer_failure("unknown command " + std::string(command)));
}

}  // namespace dravo::connectors
