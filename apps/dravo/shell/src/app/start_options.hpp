#pragma once
// What the command line asks of one start of the program. Arguments are
// taken as the bytes they are: a document name that is not UTF-8 stays the
// same native path.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/data_directory.hpp"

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

}  // namespace dravo::shell
