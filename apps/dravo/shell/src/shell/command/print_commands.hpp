#pragma once
// The commands that print a window's page, write it as a PDF, list the
// monitors and exchange a document window and its audience window; and the
// commands of the mobile platform, which on the desktop read and check
// their arguments and then answer that the platform has no such service.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "shell/command/command_args.hpp"
#include "shell/command/handler.hpp"
#include "shell/print/paper.hpp"
#include "shell/windows/page_output.hpp"

namespace dravo::shell {

struct CommandCall;

// The bodies of "print_webview", "export_pdf", "show_monitors",
// "show_swap_displays", "print_pdf", "share_pdf", "open_document",
// "save_document", "export_document", "share_document" and
// "take_launch_document" for the calling window. Called on the main thread;
// the answer comes on the main thread too.
void print_webview(CommandCall& call, NoArgs& a);
void export_pdf(CommandCall& call, ExportPdfArgs& a);
void show_monitors(CommandCall& call, NoArgs& a);
void show_swap_displays(CommandCall& call, NoArgs& a);
void print_pdf(CommandCall& call, PdfArgs& a);
void share_pdf(CommandCall& call, PdfArgs& a);
void open_document(CommandCall& call, NoArgs& a);
void save_document(CommandCall& call, SaveDocumentArgs& a);
void export_document(CommandCall& call, DocumentArgs& a);
void share_document(CommandCall& call, DocumentArgs& a);
void take_launch_document(CommandCall& call, NoArgs& a);

// The window's page as a PDF at `target`, from a thread that may wait: the
// rendering runs on the main thread while the caller waits for it.
std::expected<void, std::string> print_to_pdf_blocking(MainThread& main, PageOutput* output,
                                                       const std::string& label, const std::filesystem::path& target,
                                                       const Paper& paper);

}  // namespace dravo::shell
