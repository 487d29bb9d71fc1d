#include "webview/gtk_app.hpp"

#include <string>
#include <utility>

namespace dravo::webview::gtk {

struct GtkApp::Chooser {
  GtkApp* app;
  std::function<void(FileChoice)> done;
};

void GtkApp::choose_file(const std::string& owner, const FileChooser& chooser,
                         std::function<void(FileChoice)> done) {
  auto it = windows_.find(owner);
  GtkWindow* parent = it == windows_.end() ? nullptr : GTK_WINDOW(it->second->window);
  GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
      chooser.title ? chooser.title->c_str() : nullptr, parent,
      chooser.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  GtkFileChooser* files = GTK_FILE_CHOOSER(dialog);
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, chooser.filter_name.c_str());
  gtk_file_filter_add_pattern(filter, chooser.pattern.c_str());
  gtk_file_chooser_add_filter(files, filter);
  if (chooser.save) {
    gtk_file_chooser_set_do_overwrite_confirmation(files, TRUE);
    if (chooser.suggested_name) gtk_file_chooser_set_current_name(files, chooser.suggested_name->c_str());
  }
  if (chooser.start_folder) gtk_file_chooser_set_current_folder(files, chooser.start_folder->c_str());
  auto* pending = new Chooser{this, std::move(done)};
  choosers_.emplace(GTK_NATIVE_DIALOG(dialog), pending);
  g_signal_connect(dialog, "response", G_CALLBACK(on_chooser_response), pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void GtkApp::on_chooser_response(GtkNativeDialog* d, gint response, gpointer data) {
  auto* finish = static_cast<Chooser*>(data);
  finish->app->choosers_.erase(d);
  FileChoice choice;
  if (response == GTK_RESPONSE_ACCEPT) {
    char* uri = gtk_file_chooser_get_uri(GTK_FILE_CHOOSER(d));
    // A file URI names a local path; any other names none.
    char* path = uri ? g_filename_from_uri(uri, nullptr, nullptr) : nullptr;
    if (path)
      choice = FileChoice{FileChoice::Kind::path, path};
    else
      choice = FileChoice{FileChoice::Kind::non_file, {}};
    g_free(path);
    g_free(uri);
  }
  finish->done(std::move(choice));
  delete finish;
  g_object_unref(d);
}

void GtkApp::close_dialogs() {
  auto open = std::exchange(choosers_, {});
  for (auto& [dialog, chooser] : open) {
    g_signal_handlers_disconnect_by_data(dialog, chooser);
    gtk_native_dialog_destroy(dialog);
    chooser->done(FileChoice{FileChoice::Kind::failed, "the program is ending"});
    delete chooser;
    g_object_unref(dialog);
  }
}

}  // namespace dravo::webview::gtk
