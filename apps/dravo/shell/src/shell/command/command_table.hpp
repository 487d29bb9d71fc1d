#pragma once
// The application's commands by name, with where each runs, and which
// windows may call them. Names compare exactly; anything else is not ours.

#include <cstdint>
#include <span>
#include <string_view>

namespace dravo::shell {

inline constexpr std::string_view kProductName = "Corvane Dravo";
inline constexpr std::string_view kVersion = "3.14159.0";
inline constexpr std::string_view kPingAnswer = "Corvane Dravo 3.14159.0";
inline constexpr std::string_view kIdentifier = "dev.corvane.dravo";

enum class Runs : std::uint8_t {
  main,       // answered on the main thread before the call returns
  task,       // one task on the task pool
  task_pool,  // a task that hands its blocking step to the blocking pool
};

struct CommandInfo {
  std::string_view name;
  Runs runs;
  // The command works on a window (its `window` or `app` argument): in the
  // headless command mode there is none.
  bool needs_window;
};

std::span<const CommandInfo> command_table();
const CommandInfo* find_command(std::string_view name);

// Whether a window of this label may call the application command or the
// window layer's own call ("plugin:..." names). Document windows ("main",
// "doc-N") may call every application command and window call; other
// labels no application command and only "plugin:window|current".
bool window_may_call(std::string_view label, std::string_view name);

}  // namespace dravo::shell
