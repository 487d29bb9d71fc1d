#pragma once
// The command handler: every call of an application command from a window
// (or from a line of the headless command mode) comes here with the
// caller's label, the command name and the argument object as JSON text.
// Each call is answered exactly once, always on the main thread: resolved
// with a JSON value, or rejected with one (a text for the shell's own
// failures, a ConnectorError object for the connector commands).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "shell/app/file_dialogs.hpp"
#include "shell/command/menu_texts.hpp"
#include "shell/command/answer.hpp"
#include "shell/command/command_args.hpp"
#include "appcommon/connectors/connector_state.hpp"
#include "appcommon/session/session_store.hpp"
#include "shell/session/docs.hpp"
#include "shell/windows/document_windows.hpp"
#include "shell/windows/page_output.hpp"
#include "shell/smoke/self_test.hpp"
#include "shell/work/pools.hpp"

namespace dravo::shell {


struct ShellServices {
  MainThread& main;
  TaskPool& tasks;
  BlockingPool& blocking;
  Docs& docs;
  // Set once the data directory is known (start-up's setup step).
  std::shared_ptr<connectors::ConnectorState> connectors;
  // The headless command mode: no window exists.
  bool headless = false;
  // The recent list and the recovery files, set with the connectors.
  std::shared_ptr<session::SessionStore> session_store;
  // Where documents are shown; the file dialogs (none: every dialog fails).
  DocumentWindows* windows = nullptr;
  std::shared_ptr<FileDialogs> dialogs;
  // Printing, PDF and monitors (none: those commands fail).
  PageOutput* output = nullptr;
  // The self-test mode's checks (none: "smoke_report" does nothing).
  SelfTest* self_test = nullptr;
};

// What the handler keeps for its own commands' bodies.
struct HandlerState {
  // Document requests of one window run in order, off the main thread.
  std::unordered_map<std::string, std::shared_ptr<SerialQueue>> request_queues;
  MenuTextsState menu_texts;
};

struct CommandCall;

// The bodies of the commands the handler carries itself: the document
// requests, the close guard, the menu texts, the self-test's report, the
// recent list and the recovery files, and the connector commands (whose
// arguments the connector layer reads from their text).
void ping_command(CommandCall& c, NoArgs& a);
void dispatch_command(CommandCall& c, DispatchArgs& a);
void set_close_guard_command(CommandCall& c, CloseGuardArgs& a);
void close_cancelled_command(CommandCall& c, NoArgs& a);
void menu_texts_command(CommandCall& c, MenuTextsArgs& a);
void start_frame_drawn_command(CommandCall& c, LookArgs& a);
void start_picture_look_command(CommandCall& c, LookArgs& a);
void start_failed_command(CommandCall& c, NoArgs& a);
void smoke_report_command(CommandCall& c, SmokeReportArgs& a);
void recent_list_command(CommandCall& c, NoArgs& a);
void recent_clear_command(CommandCall& c, NoArgs& a);
void recovery_list_command(CommandCall& c, NoArgs& a);
void recovery_get_command(CommandCall& c, IdArgs& a);
void recovery_put_command(CommandCall& c, EntryArgs& a);
void recovery_remove_command(CommandCall& c, IdArgs& a);
void connector_command(CommandCall& c, ConnectorArgs& a);

// The queue the calling window's document requests run in, made at its
// first use. Main thread only.
std::shared_ptr<SerialQueue> request_queue(const CommandCall& c);

class CommandHandler {
 public:
  explicit CommandHandler(ShellServices services) : s_(std::move(services)) {}

  // Once the data directory is known.
  void set_connectors(std::shared_ptr<connectors::ConnectorState> state) { s_.connectors = std::move(state); }
  void set_session_store(std::shared_ptr<session::SessionStore> store) { s_.session_store = std::move(store); }
  void set_dialogs(std::shared_ptr<FileDialogs> dialogs) { s_.dialogs = std::move(dialogs); }

  // Main thread only.
  void invoke(const std::string& label, std::string_view command, std::string_view args_json, Respond respond);
  // The window is gone: its session, its queue of document requests and
  // the connection secrets it carried are forgotten (requests already
  // queued still run and answer).
  // The answer is the quit's next step.
  QuitStep window_destroyed(std::string_view label);
  // The labels the pages sent last for an application menu.
  std::optional<MenuTexts> menu_texts() const;

 private:
  ShellServices s_;
  HandlerState state_;
};

}  // namespace dravo::shell
