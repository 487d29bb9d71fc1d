#pragma once
// What the command line asks of one start of the program. Arguments are
// taken as the bytes they are: a document name that is not UTF-8 stays the
// same native path.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/app/data_directory.hpp"
#include "appcommon/app_context/app_context.hpp"

namespace dravo::shell {

struct StartOptions {
  // An argument after the program's name equals "--smoke".
  bool smoke = false;
  // "--command-mode": the headless command mode of test builds.
  bool command_mode = false;
  std::optional<std::filesystem::path> dialog_answers;
  // "--automation": WebDriver drives the windows (test builds only).
  bool automation = false;
  // Every other argument that is not empty and does not begin with "-",
  // as given (a path, or a "file://" URL).
  std::vector<std::string> documents;
  // A switch that needs a value came last.
  std::optional<std::string> error;
};

// `args` without the program's name.
StartOptions read_start_options(std::span<const std::string> args);

// Whether a session bus can be reached without starting one.
bool session_bus_available(const Environment& env);

// A start that cannot go on: its one line for standard error and the exit
// status.
struct StartFailure {
  std::string line;
  int status = 1;
  friend bool operator==(const StartFailure&, const StartFailure&) = default;
};
// The application context's thread could not start, or building the
// context failed in it (exit status 101).
StartFailure context_start_failure(const app::ContextThreadError& error);
// Building the application around the context failed.
StartFailure application_start_failure(std::string_view error);

}  // namespace dravo::shell
