#include "shell/command/args.hpp"

#include "json/json.hpp"

namespace dravo::shell {

namespace {

template <class T>
std::expected<void, std::string> engine_read(json::JsonValue& value, T& out) {
  json::TreeReader t;
  t.set_takes_from_tree(true);
  if (!json::Codec<T>::read(t, value, out)) return std::unexpected(t.message());
  return {};
}

template <class T>
std::expected<void, std::string> take(std::expected<T, std::string> read, T& out) {
  if (!read) return std::unexpected(std::move(read).error());
  out = std::move(*read);
  return {};
}

}  // namespace

std::string missing_key_text(std::string_view command, std::string_view key) {
  return "command " + std::string(command) + " missing required key " + std::string(key);
}

std::string invalid_value_text(std::string_view command, std::string_view key, std::string_view reader_text) {
  return "command " + std::string(command) + ": invalid value for " + std::string(key) + ": " +
         std::string(reader_text);
}

std::expected<void, std::string> read_arg_value(json::JsonValue& value, std::string& out) {
  return engine_read(value, out);
}

std::expected<void, std::string> read_arg_value(json::JsonValue& value, bool& out) { return engine_read(value, out); }

std::expected<void, std::string> read_arg_value(json::JsonValue& value, std::optional<DialogText>& out) {
  return take(read_dialog_text(&value), out);
}

std::expected<void, std::string> read_arg_value(json::JsonValue& value, Paper& out) {
  return take(read_paper(value), out);
}

std::expected<void, std::string> read_arg_value(json::JsonValue& value, MenuTexts& out) {
  return take(read_menu_texts(value), out);
}

std::expected<void, std::string> read_arg_value(json::JsonValue& value, SmokeReport& out) {
  return take(read_smoke_report(value), out);
}

std::expected<void, std::string> read_arg_value(json::JsonValue& value, session::RecoveryEntry& out) {
  auto read = session::read_recovery_entry_tree(value);
  if (!read) return std::unexpected(read.error().text());
  out = std::move(*read);
  return {};
}

}  // namespace dravo::shell
