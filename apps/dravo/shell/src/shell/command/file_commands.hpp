#pragma once
// The commands that move documents between a window's page and the file
// system: the document dialogs, saving and exporting, reopening a recent
// document, new windows, and the launch documents waiting for a page.
// The page's paths are data: they are read and written as the files they
// name, never run or opened as anything else.

#include <string>
#include <string_view>

#include "shell/command/handler.hpp"
#include "json/value.hpp"

namespace dravo::shell {

// Runs "open_file_dialog", "save_file", "export_file", "recent_open",
// "window_new", "take_launch_documents" or "launch_pending" for the window
// with the label; false for any other command (nothing answered then).
// Called on the main thread; the answer comes on the main thread too.
bool run_file_command(const ShellServices& services, const std::string& label, std::string_view command,
                      json::JsonValue& args, const Respond& respond);

}  // namespace dravo::shell
