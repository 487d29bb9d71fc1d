/*
 * Sorts the arguments into switches and documents in one pass, and tells from the environment
 * whether a session bus can be expected.
 */
#include "app/start_options.hpp"

#include <system_error>

namespace dravo::shell {

StartOptions read_start_options(std::span<const std::string> args) {
  StartOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--smoke") {
      o.smoke = true;
    } else if (a == "--automation") {
      o.automation = true;
    } else if (a == "--command-mode") {
      o.command_mode = true;
    } else if (a == "--dialog-answers") {
      // Checked before the index moves on, so the read of the value stays in range.
      if (i + 1 == args.size()) {
        o.error = "--dialog-answers needs a file";
        break;
      }
      o.dialog_answers = std::filesystem::path(args[++i]);
    } else if (!a.empty() && a.front() != '-') {
      o.documents.push_back(a);
    }
  }
  return o;
}

bool session_bus_available(const Environment& env) {
  auto address = env("DBUS_SESSION_BUS_ADDRESS");
  // A set address is taken at its word; no connection is tried.
  if (address && !address->empty()) return true;
  auto runtime = env("XDG_RUNTIME_DIR");
  if (!runtime || runtime->empty()) return false;
  std::error_code ec;
  // With the error code a missing path gives false instead of an exception.
  return std::filesystem::is_socket(std::filesystem::path(*runtime) / "bus", ec);
}

}  // namespace dravo::shell
