#pragma once
// The headless command mode of test builds: one JSON call
// {"label", "command", "args"} per input line, one reply line per call,
// {"ok": value} or {"err": value}, in the order of the input lines. Each
// label is a window session of its own, with the rights a window of that
// label has; commands that need a real window answer that there is none.

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace dravo::shell {

struct CommandModeOptions {
  std::optional<std::filesystem::path> dialog_answers;
};

// Runs until the input ends and every call is answered; answers the exit
// status (2 when the mode cannot start).
int run_command_mode(std::istream& in, std::ostream& out, std::ostream& err, const CommandModeOptions& options);

}  // namespace dravo::shell
