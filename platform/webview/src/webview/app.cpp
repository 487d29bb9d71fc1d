#include "webview/app.hpp"

#include <glib-unix.h>

#include <charconv>
#include <csignal>
#include <utility>

#include "webview/gtk_app.hpp"
#include "webview/rules.hpp"

namespace dravo::webview::gtk {

GtkApp::GtkApp(AppOptions options, Host& host)
    : options_(std::move(options)), host_(host), token_(random_token()), gpu_(has_render_node("/dev/dri")) {
  // A later start of the program hands its command line to this one and
  // ends; this one opens what it names.
  GApplicationFlags flags = static_cast<GApplicationFlags>(
      G_APPLICATION_HANDLES_COMMAND_LINE | (options_.non_unique ? G_APPLICATION_NON_UNIQUE : 0));
  app_ = gtk_application_new(options_.application_id.c_str(), flags);
  g_signal_connect(app_, "activate", G_CALLBACK(+[](GtkApplication*, gpointer self) {
                     static_cast<GtkApp*>(self)->activate();
                   }),
                   this);
  g_signal_connect(app_, "command-line", G_CALLBACK(on_command_line), this);
  // The application's own actions, for a menu and for D-Bus
  // ("gapplication action"); no accelerators, the page keeps its keys.
  struct ActionItem {
    const char* action;
    const char* item;
  };
  static constexpr ActionItem kActions[] = {{"quit", "corvane-quit"}, {"new-window", "corvane-new-window"}};
  for (const auto& a : kActions) {
    GSimpleAction* action = g_simple_action_new(a.action, nullptr);
    g_object_set_data(G_OBJECT(action), "dravo-item", const_cast<char*>(a.item));
    g_signal_connect(action, "activate", G_CALLBACK(+[](GSimpleAction* act, GVariant*, gpointer self) {
                       const char* item = static_cast<const char*>(g_object_get_data(G_OBJECT(act), "dravo-item"));
                       static_cast<GtkApp*>(self)->host_.menu_event(item);
                     }),
                     this);
    g_action_map_add_action(G_ACTION_MAP(app_), G_ACTION(action));
    g_object_unref(action);
  }
}

GtkApp::~GtkApp() {
  close_dialogs();
  // Nothing of a window may call back into a record that is gone.
  for (auto& [label, w] : windows_) {
    release_picture(*w, false);
    g_signal_handlers_disconnect_by_data(w->window, w.get());
    g_signal_handlers_disconnect_by_data(w->view, w.get());
    g_signal_handlers_disconnect_by_data(w->content, w.get());
    gtk_widget_destroy(w->window);
  }
  windows_.clear();
  if (context_) g_object_unref(context_);
  g_object_unref(app_);
}

int GtkApp::run(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args.empty() ? std::vector<std::string>{"corvane-dravo"} : args;
  std::vector<char*> argv;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  // A polite end on SIGTERM and SIGINT: the windows close and the loop
  // ends as when the last window is closed.
  auto on_signal = [](gpointer self) -> gboolean {
    static_cast<GtkApp*>(self)->close_all();
    return G_SOURCE_CONTINUE;
  };
  guint term = g_unix_signal_add(SIGTERM, on_signal, this);
  guint interrupt = g_unix_signal_add(SIGINT, on_signal, this);
  int status = g_application_run(G_APPLICATION(app_), static_cast<int>(copy.size()), argv.data());
  g_source_remove(term);
  g_source_remove(interrupt);
  return status;
}

void GtkApp::close_all() {
  std::vector<GtkWidget*> all;
  for (auto& [label, w] : windows_) all.push_back(w->window);
  for (GtkWidget* window : all) gtk_widget_destroy(window);
  g_application_quit(G_APPLICATION(app_));
}

std::expected<void, std::string> GtkApp::start() {
  GError* error = nullptr;
  if (!g_application_register(G_APPLICATION(app_), nullptr, &error)) {
    std::string text = error ? error->message : "cannot register the application";
    if (error) g_error_free(error);
    return std::unexpected(text);
  }
  g_application_activate(G_APPLICATION(app_));
  if (!windows_.contains("main")) return std::unexpected(std::string("the main window did not open"));
  return {};
}

bool GtkApp::pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // A tick makes the loop look at `done` again even when nothing else
  // happens (it may depend on other threads).
  guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool ok = true;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ok = false;
      break;
    }
    g_main_context_iteration(nullptr, TRUE);
  }
  g_source_remove(tick);
  return ok;
}

void GtkApp::post(std::function<void()> job) {
  auto* heap = new std::function<void()>(std::move(job));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void GtkApp::quit() { g_application_quit(G_APPLICATION(app_)); }

void GtkApp::activate() {
  if (windows_.contains("main")) {
    gtk_window_present(GTK_WINDOW(windows_.at("main")->window));
    return;
  }
  // Under WebDriver the main window is the first one it drives.
  if (!open_window_as("main", "/index.html", options_.automation)) return;
  host_.setup();
}

int GtkApp::on_command_line(GApplication*, GApplicationCommandLine* line, gpointer data) {
  auto* self = static_cast<GtkApp*>(data);
  if (!g_application_command_line_get_is_remote(line)) {
    // This start's own: its documents came with the setup.
    self->activate();
    return 0;
  }
  int argc = 0;
  gchar** argv = g_application_command_line_get_arguments(line, &argc);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  g_strfreev(argv);
  const gchar* cwd = g_application_command_line_get_cwd(line);
  self->host_.command_line(args, cwd ? cwd : "");
  return 0;
}

void GtkApp::ensure_context() {
  if (context_) return;
  std::string data = (options_.data_directory / "webview").native();
  std::string cache = (options_.data_directory / "webview-cache").native();
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  std::string scheme(kAppScheme);
  webkit_web_context_register_uri_scheme(context_, scheme.c_str(), on_scheme_request, this, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(context_),
                                                        scheme.c_str());
  if (options_.automation) {
    webkit_web_context_set_automation_allowed(context_, TRUE);
    g_signal_connect(context_, "automation-started", G_CALLBACK(on_automation_started), this);
  }
}

// WebDriver: each automation session gets a window of its own.
void GtkApp::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
  auto* self = static_cast<GtkApp*>(data);
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, self->options_.title.c_str());
  webkit_application_info_set_version(info, 3, 14159, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), self);
}

WebKitWebView* GtkApp::on_automation_view(WebKitAutomationSession*, gpointer data) {
  auto* self = static_cast<GtkApp*>(data);
  auto main = self->windows_.find("main");
  if (main != self->windows_.end() && !self->main_automated_ &&
      webkit_web_view_is_controlled_by_automation(main->second->view)) {
    self->main_automated_ = true;
    return main->second->view;
  }
  std::string label = "main";
  for (unsigned n = 1; self->windows_.contains(label); ++n) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    label = "doc-" + std::string(digits, end);
  }
  if (!self->open_window_as(label, "/index.html", true)) return nullptr;
  return self->windows_.at(label)->view;
}

}  // namespace dravo::webview::gtk

namespace dravo::webview {

std::unique_ptr<App> App::create(AppOptions options, Host& host) {
  return std::make_unique<gtk::GtkApp>(std::move(options), host);
}

}  // namespace dravo::webview
