#pragma once
// Which of the window layer's framework commands ("plugin:NAME|COMMAND")
// each window may call. The table is resolved when the program is built and
// never changes: a command maps to the grants that allow it, each grant a
// list of window-label patterns ("*" matches any run of characters). Only
// pages served from the application's own assets are granted anything.

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravo::app {

enum class CallOrigin { local_asset, remote };

struct Grant {
  std::vector<std::string> windows;  // window-label patterns
};

class GrantTable {
 public:
  // The two window capabilities of the application: document windows
  // ("main", "doc-*") and audience windows ("audience", "audience-*").
  static GrantTable resolved();

  // Whether the window `label` may call `command`, coming from `origin`.
  bool allowed(std::string_view command, std::string_view label,
               CallOrigin origin = CallOrigin::local_asset) const;

  const std::map<std::string, std::vector<Grant>, std::less<>>& commands() const { return commands_; }

 private:
  std::map<std::string, std::vector<Grant>, std::less<>> commands_;
};

// "*" matches any run of characters (none included); every other character
// matches itself. No recursion, time linear in the pattern times the label.
bool label_matches(std::string_view pattern, std::string_view label);

// The framework commands that the page calls and the window layer serves;
// each is granted to document windows at least.
std::span<const std::string_view> page_framework_commands();

}  // namespace dravo::app
