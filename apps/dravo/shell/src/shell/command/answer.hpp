#pragma once
// One command call's answer: resolved with a JSON value, or rejected with
// one (a text for the shell's own failures).

#include <functional>
#include <string>
#include <string_view>

namespace dravo::shell {

struct Answer {
  bool ok = false;
  std::string json;
  friend bool operator==(const Answer&, const Answer&) = default;
};

using Respond = std::function<void(Answer)>;

// A JSON string of the text.
std::string json_text(std::string_view text);

}  // namespace dravo::shell
