#include "appcommon/connectors/connection_store.hpp"

#include <algorithm>
#include <mutex>

#include "appcommon/connectors/connector_state.hpp"
#include "appcommon/connectors/paths.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"
#include "appcommon/store/atomic_file.hpp"

namespace dravo::connectors {

namespace {

ConnectorError storage(const store::StoreError& e) { return make_error(ConnectorErrorKind::Storage, e.text()); }

void indent(std::string& out, std::size_t depth) {
  out += '\n';
  out.append(depth * 2, ' ');
}

// Depth is bounded by the JSON reader's nesting limit.
void write_pretty(std::string& out, const json::JsonValue& v, std::size_t depth) {
  if (v.is_array()) {
    const auto& a = v.as_array();
    if (a.empty()) {
      out += "[]";
      return;
    }
    out += '[';
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (i) out += ',';
      indent(out, depth + 1);
      write_pretty(out, a[i], depth + 1);
    }
    indent(out, depth);
    out += ']';
  } else if (v.is_object()) {
    const auto& o = v.as_object();
    if (o.empty()) {
      out += "{}";
      return;
    }
    std::vector<const json::JsonMember*> members;
    members.reserve(o.size());
    for (const auto& m : o) members.push_back(&m);
    std::stable_sort(members.begin(), members.end(), [](const auto* a, const auto* b) { return a->key < b->key; });
    out += '{';
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i) out += ',';
      indent(out, depth + 1);
      json::append_string(out, members[i]->key);
      out += ": ";
      write_pretty(out, members[i]->value, depth + 1);
    }
    indent(out, depth);
    out += '}';
  } else {
    json::append_value(out, v);
  }
}

}  // namespace

std::string write_pretty_sorted(const json::JsonValue& value) {
  std::string out;
  write_pretty(out, value, 0);
  return out;
}

void strip_secret_keys(json::JsonValue& value) {
  // An explicit stack: the value may be as deep as the reader allows.
  std::vector<json::JsonValue*> todo{&value};
  while (!todo.empty()) {
    json::JsonValue* v = todo.back();
    todo.pop_back();
    if (v->is_object()) {
      auto& o = v->as_object();
      std::erase_if(o, [](const json::JsonMember& m) { return m.key == "password" || m.key == "token"; });
      for (auto& m : o) todo.push_back(&m.value);
    } else if (v->is_array()) {
      for (auto& e : v->as_array()) todo.push_back(&e);
    }
  }
}

std::expected<std::optional<std::string>, ConnectorError> load_connection_store(ConnectorState& state) {
  std::lock_guard lock(state.store_mutex);
  auto r = store::store_read(state.data_directory, kConnectionsFile);
  if (!r) return std::unexpected(storage(r.error()));
  return std::move(*r);
}

std::expected<void, ConnectorError> save_connection_store(ConnectorState& state, std::string_view json_text) {
  std::lock_guard lock(state.store_mutex);
  const std::string_view trimmed = trim_unicode(json_text);
  if (trimmed.empty() || trimmed == "null") {
    auto r = store::store_remove(state.data_directory, kConnectionsFile);
    if (!r) return std::unexpected(storage(r.error()));
    return {};
  }
  auto parsed = json::parse_json(json_text);
  if (!parsed) return std::unexpected(make_error(ConnectorErrorKind::Invalid, "invalid records: " + parsed.error().text()));
  strip_secret_keys(*parsed);
  const std::string text = write_pretty_sorted(*parsed);
  auto r = store::store_write_atomic(state.data_directory, kConnectionsFile, text);
  if (!r) return std::unexpected(storage(r.error()));
  return {};
}

}  // namespace dravo::connectors
