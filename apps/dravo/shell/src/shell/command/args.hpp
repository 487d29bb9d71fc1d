#pragma once
// The page's arguments of one command call: a JSON object whose keys the
// command reads one by one. The first key missing or of the wrong type ends
// the call with a text naming the command and the key.

#include <expected>
#include <string>
#include <string_view>

#include "json/value.hpp"

namespace dravo::shell {

class CommandArgs {
 public:
  CommandArgs(std::string_view command, json::JsonValue& args) : command_(command), args_(args) {}

  std::expected<std::string, std::string> text(std::string_view key) const;
  // The same, moved out of the arguments (a request may be very long).
  std::expected<std::string, std::string> take_text(std::string_view key);
  std::expected<bool, std::string> boolean(std::string_view key) const;
  // The text of a value that the key's reader refused.
  std::string invalid(std::string_view key, std::string_view reader_text) const;

 private:
  std::expected<const json::JsonValue*, std::string> required(std::string_view key) const;
  std::expected<void, std::string> text_check(std::string_view key) const;
  std::string_view command_;
  json::JsonValue& args_;
};

}  // namespace dravo::shell
