#include "shell/command/args.hpp"

#include "base/try.hpp"
#include "json/json.hpp"

namespace dravo::shell {

std::expected<const json::JsonValue*, std::string> CommandArgs::required(std::string_view key) const {
  const json::JsonValue* v = args_.is_object() ? args_.find(key) : nullptr;
  if (!v) return std::unexpected("command " + std::string(command_) + " missing required key " + std::string(key));
  return v;
}

std::string CommandArgs::invalid(std::string_view key, std::string_view reader_text) const {
  return "command " + std::string(command_) + ": invalid value for " + std::string(key) + ": " +
         std::string(reader_text);
}

std::expected<void, std::string> CommandArgs::text_check(std::string_view key) const {
  const json::JsonValue* v = TRY(required(key));
  if (v->is_string()) return {};
  auto read = json::read_json_tree<std::string>(*v);
  return std::unexpected(invalid(key, read ? "expected a string" : read.error().text()));
}

std::expected<std::string, std::string> CommandArgs::text(std::string_view key) const {
  TRY(text_check(key));
  return args_.find(key)->as_string();
}

std::expected<std::string, std::string> CommandArgs::take_text(std::string_view key) {
  TRY(text_check(key));
  return std::move(const_cast<json::JsonValue*>(args_.find(key))->as_string());
}

std::expected<bool, std::string> CommandArgs::boolean(std::string_view key) const {
  const json::JsonValue* v = TRY(required(key));
  auto read = json::read_json_tree<bool>(*v);
  if (!read) return std::unexpected(invalid(key, read.error().text()));
  return *read;
}

}  // namespace dravo::shell
