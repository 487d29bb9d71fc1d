#include "shell/command/command_table.hpp"

#include "appcommon/app_context/grants.hpp"

#include <algorithm>
#include <array>

#include "shell/command/args.hpp"
#include "shell/command/call.hpp"
#include "shell/command/file_commands.hpp"
#include "shell/command/handler.hpp"
#include "shell/command/print_commands.hpp"
#include "shell/session/labels.hpp"

namespace dravo::shell {

namespace {

constexpr Runs M = Runs::main;
constexpr Runs T = Runs::task;
constexpr Runs P = Runs::task_pool;
constexpr Grant D = Grant::document_windows;
constexpr bool W = true;  // needs a window
constexpr Needs Store = Needs::session_store;
constexpr Needs Connectors = Needs::connectors;

template <class F>
struct ArgsOf;
template <class A>
struct ArgsOf<void (*)(CommandCall&, A&)> {
  using type = A;
};

// Reads the row's argument record, then runs its body.
template <auto Body>
void run_row(CommandCall& c, json::JsonValue& raw) {
  auto args = read_args<typename ArgsOf<decltype(Body)>::type>(c.command, raw);
  if (!args) return c.refuse(args.error());
  Body(c, *args);
}

template <auto Body>
constexpr CommandRow row(std::string_view name, Runs runs, Grant grant, bool needs_window = false,
                         Needs needs = Needs::nothing) {
  return CommandRow{name, runs, grant, needs_window, needs, &run_row<Body>};
}

// A row whose body reads its arguments from their text.
template <auto Body>
constexpr CommandRow text_row(std::string_view name, Runs runs, Grant grant, Needs needs) {
  return CommandRow{name, runs, grant, false, needs, &run_row<Body>, true};
}

// One row per command: the body (its second parameter's type is the
// command's argument record), the name, the thread, the grant, whether it
// needs a window (W) and what of the data directory it needs.
constexpr std::array kCommands{
    row<ping_command>("ping", M, D),
    row<dispatch_command>("dispatch", M, D),
    row<recent_list_command>("recent_list", M, D, false, Store),
    row<recent_open>("recent_open", T, D, false, Store),
    row<recent_clear_command>("recent_clear", M, D, false, Store),
    row<recovery_list_command>("recovery_list", M, D, W, Store),
    row<recovery_get_command>("recovery_get", M, D, false, Store),
    row<recovery_put_command>("recovery_put", M, D, false, Store),
    row<recovery_remove_command>("recovery_remove", M, D, false, Store),
    row<open_file_dialog>("open_file_dialog", P, D, false, Store),
    row<save_file>("save_file", P, D, false, Store),
    row<export_file>("export_file", P, D),
    row<window_new>("window_new", T, D, W),
    row<menu_texts_command>("menu_texts", M, D, W),
    row<set_close_guard_command>("set_close_guard", M, D),
    row<close_cancelled_command>("close_cancelled", M, D),
    row<print_webview>("print_webview", M, D, W),
    row<export_pdf>("export_pdf", P, D, W),
    row<print_pdf>("print_pdf", P, D, W),
    row<share_pdf>("share_pdf", P, D, W),
    row<open_document>("open_document", P, D, W),
    row<save_document>("save_document", P, D, W),
    row<export_document>("export_document", P, D, W),
    row<share_document>("share_document", P, D, W),
    // Its `app` only reaches the mobile bridge, which refuses it everywhere.
    row<take_launch_document>("take_launch_document", P, D),
    row<launch_pending>("launch_pending", M, D),
    row<take_launch_documents>("take_launch_documents", P, D, false, Store),
    row<show_monitors>("show_monitors", M, D, W),
    row<show_swap_displays>("show_swap_displays", M, D, W),
    row<smoke_report_command>("smoke_report", T, D, W),
    row<start_frame_drawn_command>("start_frame_drawn", M, D, W),
    row<start_picture_look_command>("start_picture_look", M, D, W),
    row<start_failed_command>("start_failed", M, D, W),
    text_row<connector_command>("connector_list", T, D, Connectors),
    text_row<connector_command>("connector_stat", T, D, Connectors),
    text_row<connector_command>("connector_read", T, D, Connectors),
    text_row<connector_command>("connector_write", T, D, Connectors),
    text_row<connector_command>("connector_mkdir", T, D, Connectors),
    text_row<connector_command>("connector_delete", T, D, Connectors),
    text_row<connector_command>("connector_rename", T, D, Connectors),
    text_row<connector_command>("connector_store_load", T, D, Connectors),
    text_row<connector_command>("connector_store_save", T, D, Connectors),
    text_row<connector_command>("connector_secret_get", P, D, Connectors),
    text_row<connector_command>("connector_secret_set", P, D, Connectors),
    text_row<connector_command>("connector_secret_delete", P, D, Connectors),
};

constexpr std::size_t kShortestName = std::ranges::min(kCommands, {}, [](const CommandRow& r) { return r.name.size(); }).name.size();
constexpr std::size_t kLongestName = std::ranges::max(kCommands, {}, [](const CommandRow& r) { return r.name.size(); }).name.size();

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

std::span<const CommandRow> command_table() { return kCommands; }

const CommandRow* find_command(std::string_view name) {
  if (name.size() < kShortestName || name.size() > kLongestName) return nullptr;
  for (const auto& c : kCommands)
    if (c.name == name) return &c;
  return nullptr;
}

bool grant_allows(Grant grant, std::string_view label) {
  switch (grant) {
    case Grant::document_windows: return is_document_window_label(label);
  }
  return false;
}

bool window_may_call(std::string_view label, std::string_view name) {
  if (const CommandRow* row = find_command(name)) return grant_allows(row->grant, label);
  static const app::GrantTable grants = app::GrantTable::resolved();
  for (const auto& w : kWindowCalls)
    if (w.name == name) return w.framework.empty() || grants.allowed(w.framework, label);
  return false;
}

}  // namespace dravo::shell
