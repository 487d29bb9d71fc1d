#include "appcommon/connectors/command_table.hpp"

#include <optional>
#include <tuple>

#include "base/try.hpp"
#include "appcommon/connectors/command_args.hpp"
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

// The members of the arguments' tree, by key.
class ArgReader {
 public:
  ArgReader(std::string_view command, const ArgsTree& args) : command_(command), args_(args.tree), parsed_(args) {}

  bool has(std::string_view key) const { return find(key) != nullptr; }

  CommandFailure missing(std::string_view key) const {
    return layer_failure(prefix(key) + "command " + std::string(command_) + " missing required key " +
                         std::string(key));
  }

  // One member that is there, by the type of the record's member.
  std::expected<void, CommandFailure> read(std::string_view key, std::string& out) const {
    const json::JsonValue& v = *find(key);
    if (!v.is_string()) return std::unexpected(wrong(key, v, "a string"));
    out = v.as_string();
    return {};
  }
  // The held member's text where it was read.
  std::expected<void, CommandFailure> read(std::string_view key, std::string_view& out) const {
    const json::JsonValue& v = *find(key);
    if (!v.is_string()) return std::unexpected(wrong(key, v, "a string"));
    auto held = key == kBytesKey ? parsed_.held() : std::nullopt;
    out = held ? *held : std::string_view(v.as_string());
    return {};
  }
  std::expected<void, CommandFailure> read(std::string_view key, std::optional<std::string>& out) const {
    const json::JsonValue& v = *find(key);
    if (v.is_null()) {
      out.reset();
      return {};
    }
    if (!v.is_string()) return std::unexpected(wrong(key, v, "a string"));
    out = v.as_string();
    return {};
  }
  std::expected<void, CommandFailure> read(std::string_view key, bool& out) const {
    const json::JsonValue& v = *find(key);
    if (v.kind() != json::JsonValue::Kind::Bool) return std::unexpected(wrong(key, v, "a boolean"));
    out = v.as_bool();
    return {};
  }
  std::expected<void, CommandFailure> read(std::string_view, ConnectorTarget& out) const {
    auto t = read_connector_target_arg(command_, args_);
    if (!t) return std::unexpected(layer_failure(t.error()));
    out = std::move(*t);
    return {};
  }

 private:
  const json::JsonValue* find(std::string_view key) const { return args_.is_object() ? args_.find(key) : nullptr; }
  std::string prefix(std::string_view key) const {
    return "invalid args `" + std::string(key) + "` for command `" + std::string(command_) + "`: ";
  }
  CommandFailure wrong(std::string_view key, const json::JsonValue& v, std::string_view expected) const {
    return layer_failure(prefix(key) + "invalid type: " + json::describe(v) + ", expected " + std::string(expected));
  }
  std::string_view command_;
  const json::JsonValue& args_;
  const ArgsTree& parsed_;
};

// The command's declared argument record, member by member in declaration
// order: the first one missing (and required) or of the wrong type is the
// answer; the later ones are not read.
template <class Args>
std::expected<Args, CommandFailure> read_args(std::string_view command, const ArgsTree& parsed) {
  const ArgReader a(command, parsed);
  Args out{};
  std::optional<CommandFailure> failure;
  auto member = [&](const auto& f) {
    if (!a.has(f.key)) {
      if (f.is_required()) return failure.emplace(a.missing(f.key)), false;
      out.*(f.member) = f.absent_value();
      return true;
    }
    auto read = a.read(f.key, out.*(f.member));
    if (!read) return failure.emplace(std::move(read).error()), false;
    return true;
  };
  std::apply([&](const auto&... f) { (void)(member(f) && ...); }, json::declaration_of<Args>.fields);
  if (failure) return std::unexpected(std::move(*failure));
  return out;
}

// A record's members where the call keeps them.
void into(ConnectorCall& c, TargetPathArgs&& a) {
  c.target = std::move(a.target);
  c.path = std::move(a.path);
}
void into(ConnectorCall& c, WriteArgs&& a) {
  c.target = std::move(a.target);
  c.path = std::move(a.path);
  c.if_match = std::move(a.if_match);
  c.flag = a.if_none_match;
  c.bytes = base64_decode_strict(a.bytes_base64);
}
void into(ConnectorCall& c, RenameArgs&& a) {
  c.target = std::move(a.target);
  c.path = std::move(a.from);
  c.to = std::move(a.to);
  c.flag = a.overwrite;
}
void into(ConnectorCall&, StoreLoadArgs&&) {}
void into(ConnectorCall& c, StoreSaveArgs&& a) { c.text = std::move(a.json); }
void into(ConnectorCall& c, SecretIdArgs&& a) { c.text = std::move(a.id); }
void into(ConnectorCall& c, SecretSetArgs&& a) {
  c.text = std::move(a.id);
  c.secret = std::move(a.secret);
}

using CallReader = std::expected<ConnectorCall, CommandFailure> (*)(std::string_view, const ArgsTree&);

template <class Args>
std::expected<ConnectorCall, CommandFailure> read_call(std::string_view command, const ArgsTree& parsed) {
  ConnectorCall c;
  c.command = std::string(command);
  into(c, TRY(read_args<Args>(command, parsed)));
  return c;
}

struct CommandForm {
  std::string_view name;
  CallReader read;
};
constexpr CommandForm kForms[] = {
    {"connector_list", &read_call<TargetPathArgs>},      {"connector_stat", &read_call<TargetPathArgs>},
    {"connector_read", &read_call<TargetPathArgs>},      {"connector_write", &read_call<WriteArgs>},
    {"connector_mkdir", &read_call<TargetPathArgs>},     {"connector_delete", &read_call<TargetPathArgs>},
    {"connector_rename", &read_call<RenameArgs>},        {"connector_store_load", &read_call<StoreLoadArgs>},
    {"connector_store_save", &read_call<StoreSaveArgs>}, {"connector_secret_get", &read_call<SecretIdArgs>},
    {"connector_secret_set", &read_call<SecretSetArgs>}, {"connector_secret_delete", &read_call<SecretIdArgs>},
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
  const CommandForm* form = nullptr;
  for (const auto& f : kForms)
    if (f.name == command) form = &f;
  const bool write = command == "connector_write";
  auto parsed = parse_args(args_json, write ? std::optional(kBytesKey) : std::nullopt);
  if (!parsed) return std::unexpected(layer_failure("invalid arguments: " + parsed.error().text()));
  if (!form) return std::unexpected(layer_failure("unknown command " + std::string(command)));
  return form->read(command, *parsed);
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
