#include "webview/gtk_app.hpp"

#include <gtk/gtkunixprint.h>

#include <optional>
#include <string>
#include <utility>

namespace dravo::webview::gtk {

namespace {

// One print operation until its end; owns its reference to the operation.
struct Printing {
  WebKitPrintOperation* op;
  PrintDone done;
  std::optional<std::string> failure;
};

void finish_print(Printing* p) {
  g_signal_handlers_disconnect_by_data(p->op, p);
  PrintDone done = std::move(p->done);
  std::optional<std::string> failure = std::move(p->failure);
  g_object_unref(p->op);
  delete p;
  done(std::move(failure));
}

Printing* watch_print(WebKitPrintOperation* op, PrintDone done) {
  auto* printing = new Printing{op, std::move(done), std::nullopt};
  g_signal_connect(op, "failed", G_CALLBACK(+[](WebKitPrintOperation*, GError* error, gpointer data) {
                     auto* p = static_cast<Printing*>(data);
                     if (!p->failure) p->failure = error && error->message ? error->message : "printing failed";
                   }),
                   printing);
  g_signal_connect(op, "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer data) {
                     finish_print(static_cast<Printing*>(data));
                   }),
                   printing);
  return printing;
}

}  // namespace

void GtkApp::print_page(const std::string& label, PrintDone done) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return done("no window labelled " + label);
  Window* w = it->second.get();
  WebKitPrintOperation* op = webkit_print_operation_new(w->view);
  Printing* printing = watch_print(op, std::move(done));
  // The dialog runs its own loop until the user answers; the print itself
  // runs after it, and its end is what the caller waits for.
  WebKitPrintOperationResponse response = webkit_print_operation_run_dialog(op, GTK_WINDOW(w->window));
  if (response == WEBKIT_PRINT_OPERATION_RESPONSE_CANCEL) finish_print(printing);
}

void GtkApp::print_to_pdf(const std::string& label, const std::string& file, double width_mm, double height_mm,
                          PrintDone done) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return done("no window labelled " + label);
  const std::string printer = file_printer();
  GError* error = nullptr;
  char* uri = g_filename_to_uri(file.c_str(), nullptr, &error);
  if (!uri) {
    std::string text = error ? error->message : "not a file path";
    if (error) g_error_free(error);
    return done(text);
  }
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_printer(settings, printer.c_str());
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
  gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
  g_free(uri);
  GtkPaperSize* paper = gtk_paper_size_new_custom("corvane-sheet", "Sheet", width_mm, height_mm, GTK_UNIT_MM);
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_paper_size(setup, paper);
  gtk_page_setup_set_orientation(setup, GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_page_setup_set_top_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_bottom_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_left_margin(setup, 0, GTK_UNIT_MM);
  gtk_page_setup_set_right_margin(setup, 0, GTK_UNIT_MM);
  gtk_print_settings_set_paper_size(settings, paper);
  gtk_print_settings_set_orientation(settings, GTK_PAGE_ORIENTATION_PORTRAIT);
  gtk_paper_size_free(paper);
  WebKitPrintOperation* op = webkit_print_operation_new(it->second->view);
  webkit_print_operation_set_print_settings(op, settings);
  webkit_print_operation_set_page_setup(op, setup);
  g_object_unref(settings);
  g_object_unref(setup);
  watch_print(op, std::move(done));
  webkit_print_operation_print(op);
}

// The printer that writes files: the file backend's, found once.
std::string GtkApp::file_printer() {
  if (file_printer_) return *file_printer_;
  struct Find {
    std::string name;
  } find;
  gtk_enumerate_printers(
      [](GtkPrinter* printer, gpointer data) -> gboolean {
        if (!gtk_printer_is_virtual(printer) || !gtk_printer_accepts_pdf(printer)) return FALSE;
        static_cast<Find*>(data)->name = gtk_printer_get_name(printer);
        return TRUE;
      },
      &find, nullptr, TRUE);
  // The file backend's own name when the enumeration found none.
  file_printer_ = find.name.empty() ? std::string("Print to File") : find.name;
  return *file_printer_;
}

}  // namespace dravo::webview::gtk
