#pragma once
// The commands that print a window's page, write it as a PDF, list the
// monitors and exchange a document window and its audience window; and the
// commands of the mobile platform, which on the desktop read and check
// their arguments and then answer that the platform has no such service.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "shell/command/handler.hpp"
#include "json/value.hpp"
#include "shell/print/paper.hpp"
#include "shell/windows/page_output.hpp"

namespace dravo::shell {

// Runs "print_webview", "export_pdf", "show_monitors", "show_swap_displays",
// "print_pdf", "share_pdf", "open_document", "save_document",
// "export_document", "share_document" or "take_launch_document" for the
// window with the label;
// false for any other command (nothing answered then). Called on the main
// thread; the answer comes on the main thread too.
bool run_print_command(const ShellServices& services, const std::string& label, std::string_view command,
                       json::JsonValue& args, const Respond& respond);

// The window's page as a PDF at `target`, from a thread that may wait: the
// rendering runs on the main thread while the caller waits for it.
std::expected<void, std::string> print_to_pdf_blocking(MainThread& main, PageOutput* output,
                                                       const std::string& label, const std::filesystem::path& target,
                                                       const Paper& paper);

}  // namespace dravo::shell
