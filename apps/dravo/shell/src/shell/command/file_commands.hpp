#pragma once
// The commands that move documents between a window's page and the file
// system: the document dialogs, saving and exporting, reopening a recent
// document, new windows, and the launch documents waiting for a page.
// A document the shell opens for a window (chosen in its dialog, from the
// recent list, or named at start) goes straight to the window's document
// core; its page gets the core's reply, not the file's bytes.
// The page's paths are data: they are read and written as the files they
// name, never run or opened as anything else.

#include "shell/command/command_args.hpp"
#include "shell/command/handler.hpp"

namespace dravo::shell {

struct CommandCall;

// The bodies of "open_file_dialog", "save_file", "export_file",
// "recent_open", "window_new", "take_launch_documents" and
// "launch_pending" for the calling window. Called on the main thread; the
// answer comes on the main thread too.
void open_file_dialog(CommandCall& call, DialogArgs& a);
void save_file(CommandCall& call, SaveFileArgs& a);
void export_file(CommandCall& call, ExportFileArgs& a);
void recent_open(CommandCall& call, PathArgs& a);
void window_new(CommandCall& call, NoArgs& a);
void take_launch_documents(CommandCall& call, LaunchDocumentsArgs& a);
void launch_pending(CommandCall& call, NoArgs& a);

}  // namespace dravo::shell
