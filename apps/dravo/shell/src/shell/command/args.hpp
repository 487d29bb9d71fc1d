#pragma once
// The page's arguments of one command call: a JSON object read into the
// command's declared argument record, member by member in declaration
// order. The first member missing (and required) or of the wrong type ends
// the call with a text naming the command and the key; other keys are not
// read.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "json/declare.hpp"
#include "json/value.hpp"
#include "shell/command/command_args.hpp"

namespace dravo::shell {

// "command C missing required key K".
std::string missing_key_text(std::string_view command, std::string_view key);
// "command C: invalid value for K: " and the reader's text.
std::string invalid_value_text(std::string_view command, std::string_view key, std::string_view reader_text);

// One member's value, read by the JSON engine (texts moved out of the
// tree, which the call owns); the reader's text when it refuses the value.
// The records whose codecs live in their own units read through them.
std::expected<void, std::string> read_arg_value(json::JsonValue& value, std::string& out);
std::expected<void, std::string> read_arg_value(json::JsonValue& value, bool& out);
std::expected<void, std::string> read_arg_value(json::JsonValue& value, std::optional<DialogText>& out);
std::expected<void, std::string> read_arg_value(json::JsonValue& value, Paper& out);
std::expected<void, std::string> read_arg_value(json::JsonValue& value, MenuTexts& out);
std::expected<void, std::string> read_arg_value(json::JsonValue& value, SmokeReport& out);
std::expected<void, std::string> read_arg_value(json::JsonValue& value, session::RecoveryEntry& out);

template <class Args>
std::expected<Args, std::string> read_args(std::string_view command, json::JsonValue& args) {
  Args out{};
  std::optional<std::string> failure;
  auto member = [&](const auto& f) {
    const json::JsonValue* found = args.is_object() ? args.find(f.key) : nullptr;
    if (!found) {
      if (f.is_required()) return failure.emplace(missing_key_text(command, f.key)), false;
      out.*(f.member) = f.absent_value();
      return true;
    }
    auto read = read_arg_value(const_cast<json::JsonValue&>(*found), out.*(f.member));
    if (!read) return failure.emplace(invalid_value_text(command, f.key, read.error())), false;
    return true;
  };
  std::apply([&](const auto&... f) { (void)(member(f) && ...); }, json::declaration_of<Args>.fields);
  if (failure) return std::unexpected(std::move(*failure));
  return out;
}

}  // namespace dravo::shell
