#pragma once
// The application's commands, one row each: the name, where it runs, which
// windows may call it, what it needs, and its body with its argument record.
// Names compare exactly; anything else is not ours.

#include <cstdint>
#include <span>
#include <string_view>

#include "json/value.hpp"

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

// Which windows may call a command.
enum class Grant : std::uint8_t {
  document_windows,  // "main" and "doc-N"
};

// What of the data directory a command needs before its arguments are read:
// until start-up has set it, the call fails naming the command.
enum class Needs : std::uint8_t {
  nothing,
  session_store,  // the recent list and the recovery files
  connectors,     // the connection list and its secrets
};

struct CommandCall;

// One application command: its name, where it runs, who may call it, and
// its body with the reading of its declared argument record.
struct CommandRow {
  std::string_view name;
  Runs runs;
  Grant grant;
  // The command works on a window (its `window` or `app` argument): in the
  // headless command mode there is none.
  bool needs_window;
  Needs needs;
  // Reads the arguments into the row's record (a failure answers the call)
  // and runs the body with them.
  void (*run)(CommandCall& call, json::JsonValue& args);
  // The body reads its arguments from their text itself (the connector
  // commands: a save carries a whole file). The handler then only checks
  // that the text is one JSON object, builds no tree of it, and hands the
  // record an empty object.
  bool reads_text = false;
};

std::span<const CommandRow> command_table();
const CommandRow* find_command(std::string_view name);

bool grant_allows(Grant grant, std::string_view label);

// Whether a window of this label may call the application command or the
// window layer's own call ("plugin:..." names): an application command by
// its row's grant (every row grants document windows, "main" and "doc-N",
// and no other label); a window call by the grant of its framework command.
bool window_may_call(std::string_view label, std::string_view name);

}  // namespace dravo::shell
