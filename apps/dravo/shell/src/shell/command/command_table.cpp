#include "shell/command/command_table.hpp"

#include "appcommon/app_context/grants.hpp"

#include <array>

#include "shell/session/labels.hpp"

namespace dravo::shell {

namespace {

constexpr Runs M = Runs::main;
constexpr Runs T = Runs::task;
constexpr Runs P = Runs::task_pool;

constexpr std::array<CommandInfo, 42> kCommands{{
    {"ping", M, false},
    {"dispatch", M, false},
    {"recent_list", M, false},
    {"recent_open", T, false},
    {"recent_clear", M, false},
    {"recovery_list", M, true},
    {"recovery_get", M, false},
    {"recovery_put", M, false},
    {"recovery_remove", M, false},
    {"open_file_dialog", P, false},
    {"save_file", P, false},
    {"export_file", P, false},
    {"window_new", T, true},
    {"menu_texts", M, true},
    {"set_close_guard", M, false},
    {"close_cancelled", M, false},
    {"print_webview", M, true},
    {"export_pdf", P, true},
    {"print_pdf", P, true},
    {"share_pdf", P, true},
    {"open_document", P, true},
    {"save_document", P, true},
    {"export_document", P, true},
    {"share_document", P, true},
    // Its `app` only reaches the mobile bridge, which refuses it everywhere.
    {"take_launch_document", P, false},
    {"launch_pending", M, false},
    {"take_launch_documents", P, false},
    {"show_monitors", M, true},
    {"show_swap_displays", M, true},
    {"smoke_report", T, true},
    {"connector_list", T, false},
    {"connector_stat", T, false},
    {"connector_read", T, false},
    {"connector_write", T, false},
    {"connector_mkdir", T, false},
    {"connector_delete", T, false},
    {"connector_rename", T, false},
    {"connector_store_load", T, false},
    {"connector_store_save", T, false},
    {"connector_secret_get", P, false},
    {"connector_secret_set", P, false},
    {"connector_secret_delete", P, false},
}};

// The window layer's own calls, each with the framework command whose grant
// decides it ("plugin:window|current" only tells a page its own label).
struct WindowCall {
  std::string_view name, framework;
};
constexpr std::array<WindowCall, 8> kWindowCalls{{
    {"plugin:window|current", ""},
    {"plugin:window|list", "plugin:window|get_all_windows"},
    {"plugin:window|create", "plugin:webview|create_webview_window"},
    {"plugin:window|close", "plugin:window|close"},
    {"plugin:window|set_title", "plugin:window|set_title"},
    {"plugin:window|current_monitor", "plugin:window|current_monitor"},
    {"plugin:window|scale_factor", "plugin:window|scale_factor"},
    {"plugin:event|emit", "plugin:event|emit"},
}};

}  // namespace

std::span<const CommandInfo> command_table() { return kCommands; }

const CommandInfo* find_command(std::string_view name) {
  if (name.size() < 4 || name.size() > 23) return nullptr;
  for (const auto& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

bool window_may_call(std::string_view label, std::string_view name) {
  if (find_command(name)) return is_document_window_label(label);
  static const app::GrantTable grants = app::GrantTable::resolved();
  for (const auto& w : kWindowCalls)
    if (w.name == name) return w.framework.empty() || grants.allowed(w.framework, label);
  return false;
}

}  // namespace dravo::shell
