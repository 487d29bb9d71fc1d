#include "appcommon/connectors/command_table.hpp"

#include "base/try.hpp"
#include "appcommon/connectors/commands.hpp"
#include "appcommon/connectors/connector_json.hpp"
#include "json/json.hpp"
#include "json/text_reader.hpp"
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

// The arguments' tree, but for the first member of the held key when it is
// a string: its text stays where it is written (or, when it holds escapes,
// is decoded once, aside) and the tree has an empty string in its place.
struct ArgsTree {
  json::JsonValue tree;
  std::optional<std::string_view> held_in_text;
  std::optional<std::string> held_aside;

  std::optional<std::string_view> held() const {
    if (held_aside) return std::string_view(*held_aside);
    return held_in_text;
  }
};

std::expected<ArgsTree, json::JsonError> parse_args(std::string_view text,
                                                    std::optional<std::string_view> held_key) {
  json::TextReader r(text);
  ArgsTree out;
  out.tree = json::JsonValue::object();
  auto& members = out.tree.as_object();
  bool first = true;
  bool key_seen = false;
  const auto read = [&] {
    if (r.peek_ws() != '{' || !r.open()) return false;
    for (;;) {
      std::string_view key;
      const int next = r.next_key(first, key);
      if (next < 0) return false;
      if (next == 0) break;
      std::string name(key);
      if (!r.colon()) return false;
      const bool held = held_key && name == *held_key;
      json::JsonValue value;
      if (held && !key_seen && r.peek_ws() == '"') {
        r.bump();
        std::string_view s;
        if (!r.read_string(s)) return false;
        // A plain text is the input's own bytes; an escaped one is decoded
        // into the reader's scratch, which the next string reuses.
        if (s.data() >= text.data() && s.data() + s.size() <= text.data() + text.size())
          out.held_in_text = s;
        else
          out.held_aside.emplace(s);
        value = json::JsonValue::string({});
      } else if (!r.parse_value(value)) {
        return false;
      }
      key_seen = key_seen || held;
      members.push_back({std::move(name), std::move(value)});
    }
    return r.close_object(true) && r.finish();
  };
  if (read()) return out;
  // Not an object, or not JSON: as the whole tree reads it.
  auto tree = json::parse_json(text);
  if (!tree) return std::unexpected(std::move(tree).error());
  ArgsTree whole;
  whole.tree = std::move(*tree);
  return whole;
}

// The member a save's bytes come in.
constexpr std::string_view kHeldKey = "bytesBase64";

class ArgReader {
 public:
  ArgReader(std::string_view command, const ArgsTree& args) : command_(command), args_(args.tree), parsed_(args) {}

  // A string member's text in place: the held member's where it was read.
  std::expected<std::string_view, CommandFailure> text_view(std::string_view key) const {
    const json::JsonValue* v = find(key);
    if (!v) return std::unexpected(missing(key));
    if (!v->is_string()) return std::unexpected(wrong(key, *v, "a string"));
    if (key == kHeldKey)
      if (auto held = parsed_.held()) return *held;
    return std::string_view(v->as_string());
  }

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
  const ArgsTree& parsed_;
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

// The answer of connector_read, {"bytesBase64", "etag"} as its record writes
// it, with the text written into it as the body arrives.
std::expected<std::string, CommandFailure> read_answer(ConnectorState& state, std::string_view window,
                                                       const ConnectorCall& c) {
  constexpr std::string_view head = R"({"bytesBase64":")";
  constexpr std::string_view middle = R"(","etag":)";
  std::string out(head);
  // Room for the middle, a version of usual length and the end.
  constexpr std::size_t kRoomAfter = 256;
  auto etag = connector_read_append(state, window, c.target, c.path, out, kRoomAfter);
  if (!etag) return std::unexpected(connector_failure(etag.error()));
  out += middle;
  out += json_optional_string(*etag);
  out += '}';
  return out;
}

}  // namespace

std::expected<ConnectorCall, CommandFailure> read_connector_call(std::string_view command,
                                                                 std::string_view args_json) {
  const bool write = command == "connector_write";
  auto parsed = parse_args(args_json, write ? std::optional(kHeldKey) : std::nullopt);
  if (!parsed) return std::unexpected(layer_failure("invalid arguments: " + parsed.error().text()));
  const ArgReader a(command, *parsed);
  ConnectorCall c;
  c.command = std::string(command);
  if (command == "connector_list" || command == "connector_stat" || command == "connector_read" ||
      command == "connector_mkdir" || command == "connector_delete") {
    c.target = TRY(a.target());
    c.path = TRY(a.text("path"));
    return c;
  }
  if (write) {
    c.target = TRY(a.target());
    c.path = TRY(a.text("path"));
    const std::string_view bytes = TRY(a.text_view(kHeldKey));
    c.if_match = TRY(a.optional_text("ifMatch"));
    c.flag = TRY(a.boolean("ifNoneMatch"));
    c.bytes = base64_decode_strict(bytes);
    return c;
  }
  if (command == "connector_rename") {
    c.target = TRY(a.target());
    c.path = TRY(a.text("from"));
    c.to = TRY(a.text("to"));
    c.flag = TRY(a.boolean("overwrite"));
    return c;
  }
  if (command == "connector_store_load") return c;
  if (command == "connector_store_save") {
    c.text = TRY(a.text("json"));
    return c;
  }
  if (command == "connector_secret_get" || command == "connector_secret_delete") {
    c.text = TRY(a.text("id"));
    return c;
  }
  if (command == "connector_secret_set") {
    c.text = TRY(a.text("id"));
    c.secret = TRY(a.text("secret"));
    return c;
  }
  return std::unexpected(layer_failure("unknown command " + std::string(command)));
}

std::expected<std::string, CommandFailure> run_connector_call(ConnectorState& state, std::string_view window,
                                                              const ConnectorCall& c) {
  const auto optional_string = [](const std::optional<std::string>& s) { return json_optional_string(s); };
  const std::string_view command = c.command;
  if (command == "connector_list")
    return answer(connector_list(state, window, c.target, c.path),
                  [](const auto& v) { return write_connector_entries_json(v); });
  if (command == "connector_stat")
    return answer(connector_stat(state, window, c.target, c.path),
                  [](const auto& v) { return write_connector_entry_json(v); });
  if (command == "connector_read") return read_answer(state, window, c);
  if (command == "connector_write") {
    if (!c.bytes) return std::unexpected(connector_failure(invalid_base64_error(c.bytes.error())));
    return answer(connector_write_bytes(state, window, c.target, c.path, *c.bytes, c.if_match, c.flag),
                  optional_string);
  }
  if (command == "connector_mkdir") return answer_null(connector_mkdir(state, window, c.target, c.path));
  if (command == "connector_delete") return answer_null(connector_delete(state, window, c.target, c.path));
  if (command == "connector_rename")
    return answer_null(connector_rename(state, window, c.target, c.path, c.to, c.flag));
  if (command == "connector_store_load") return answer(connector_store_load(state), optional_string);
  if (command == "connector_store_save") return answer_null(connector_store_save(state, c.text));
  if (command == "connector_secret_get") return answer(connector_secret_get(state, c.text), optional_string);
  if (command == "connector_secret_set") return answer_null(connector_secret_set(state, c.text, c.secret));
  if (command == "connector_secret_delete") return answer_null(connector_secret_delete(state, c.text));
  return std::unexpected(layer_failure("unknown command " + std::string(command)));
}

std::expected<std::string, CommandFailure> invoke_connector_command(ConnectorState& state, std::string_view window,
                                                                    std::string_view command,
                                                                    std::string_view args_json) {
  const ConnectorCall call = TRY(read_connector_call(command, args_json));
  return run_connector_call(state, window, call);
}

}  // namespace dravo::connectors
