/*
 * Turns command-line arguments into a StartOptions value, probes for a session bus through the
 * environment lookup it is handed, and pairs each fatal start error with its line and exit status,
 * leaving printing and exiting to the caller.
 */
#include "shell/app/start_options.hpp"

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
      if (i + 1 == args.size()) {
        o.error = "--dialog-answers needs a file";
        break;
      }
      // The increment consumes the value, so the loop never sees it as a switch or document:
      // "--dialog-answers --smoke" names a file "--smoke" and leaves smoke false.
      o.dialog_answers = std::filesystem::path(args[++i]);
    } else if (!a.empty() && a.front() != '-') {
      o.documents.push_back(a);
    }
  }
  return o;
}

bool session_bus_available(const Environment& env) {
  auto address = env("DBUS_SESSION_BUS_ADDRESS");
  if (address && !address->empty()) return true;
  auto runtime = env("XDG_RUNTIME_DIR");
  if (!runtime || runtime->empty()) return false;
  std::error_code ec;
  // The error_code overload makes a missing path answer false instead of throwing.
  return std::filesystem::is_socket(std::filesystem::path(*runtime) / "bus", ec);
}

StartFailure context_start_failure(const app::ContextThreadError& error) {
  if (error.kind == app::ContextThreadError::Kind::thread)
    return {"corvane-dravo: unable to create thread with 8MiB stack: " + error.text, 1};
  return {"corvane-dravo: building the generated application context failed: " + error.text, 101};
}

StartFailure application_start_failure(std::string_view error) {
  return {"corvane-dravo: error while building Corvane Dravo: " + std::string(error), 1};
}

}  // namespace dravo::shell
