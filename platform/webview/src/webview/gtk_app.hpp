#pragma once
// The window layer's application over GTK and WebKit, behind `App::create`.
// Internal to the layer. Its methods are defined by concern, each in the
// unit named for it:
//   app.cpp            the loop, the application's actions and later starts,
//                      the web context and WebDriver's sessions
//   window.cpp         opening, placing, closing and asking about windows
//   scheme.cpp         the app scheme's responses, where a navigation goes
//   bridge.cpp         the page bridge: calls from a page, the layer's own
//                      window calls, events and scripts into a page
//   printing.cpp       printing through the dialog and into PDF files
//   file_chooser.cpp   file dialogs
//   start_picture.cpp  the start picture above a view, pictures of a view

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webview/app.hpp"

namespace dravo::webview::gtk {

class GtkApp;

struct Window {
  GtkApp* app = nullptr;
  std::string label;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
  int loads = 0;
  // An element of the page is full screen (the window with it).
  bool element_fullscreen = false;
  // The start picture above the view while it is up: its widget, its
  // pixels, its size in logical pixels and scale, and its bound's timer.
  GtkWidget* picture = nullptr;
  cairo_surface_t* picture_pixels = nullptr;
  int picture_width = 0, picture_height = 0, picture_scale = 1;
  guint picture_bound = 0;
  // Frames still to be drawn before it goes, once it is to go.
  std::optional<int> picture_frames;
};

// The start picture (start_picture.cpp).
// Puts the picture above the view, to be drawn with the window's first frame.
void show_picture(Window& w, GtkOverlay* overlay, const ViewPicture& picture, std::chrono::milliseconds bound);
// Takes the start picture away; `widget` false when its widget goes with
// the window anyway.
void release_picture(Window& w, bool widget);

// Where a view's navigation may go (scheme.cpp): a "decide-policy" handler.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer);

// 128 random bits as hex: marks the bridge's own messages (bridge.cpp).
std::string random_token();

class GtkApp final : public App {
 public:
  GtkApp(AppOptions options, Host& host);
  ~GtkApp() override;

  // app.cpp
  int run(const std::vector<std::string>& args) override;
  void close_all();
  std::expected<void, std::string> start() override;
  bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) override;
  void post(std::function<void()> job) override;
  void quit() override;

  // window.cpp
  std::expected<void, std::string> open_window(const std::string& label, const std::string& page) override;
  std::expected<void, std::string> open_window_at(const std::string& label, const std::string& page,
                                                  const Frame& frame) override;
  // `frame` gives the size, and the place unless `place` is false; a
  // window of a size of its own (`own_size`) is not held to the minimum.
  std::expected<void, std::string> open_window_as(const std::string& label, const std::string& page,
                                                  bool automated, std::optional<Frame> frame = std::nullopt,
                                                  bool place = true, bool own_size = false);
  void present_window(const std::string& label) override;
  std::optional<Frame> window_frame(const std::string& label) const override;
  std::optional<Frame> monitor_frame(const std::string& label) const override;
  std::vector<Monitor> monitors() const override;
  std::optional<Frame> outer_frame(const std::string& label) const override;
  bool is_maximized(const std::string& label) const override;
  void set_fullscreen(const std::string& label, bool on) override;
  void set_maximized(const std::string& label, bool on) override;
  void move_window(const std::string& label, int x, int y) override;
  bool close_window(const std::string& label) override;
  bool request_close(const std::string& label) override;
  std::vector<std::string> window_labels() const override;
  int loads_finished(const std::string& label) const override;
  std::optional<std::string> page_uri(const std::string& label) const override;
  std::optional<std::string> window_title(const std::string& label) const override;
  bool load_uri(const std::string& label, const std::string& uri) override;
  std::optional<std::array<std::uint8_t, 3>> screen_pixel(const std::string& label, int x, int y) const override;

  // bridge.cpp
  std::expected<std::string, std::string> run_script(const std::string& label, const std::string& body,
                                                     std::chrono::milliseconds timeout) override;
  bool evaluate(const std::string& label, std::string_view script) override;
  void emit(const std::string& label, std::string_view name, std::string_view payload_json) override;

  // printing.cpp
  void print_page(const std::string& label, PrintDone done) override;
  void print_to_pdf(const std::string& label, const std::string& file, double width_mm, double height_mm,
                    PrintDone done) override;

  // file_chooser.cpp
  void choose_file(const std::string& owner, const FileChooser& chooser,
                   std::function<void(FileChoice)> done) override;

  // start_picture.cpp
  void take_view_picture(const std::string& label,
                         std::function<void(std::expected<ViewPicture, std::string>)> done) override;
  void drop_start_picture(const std::string& label, bool now) override;

 private:
  // app.cpp
  void activate();
  static int on_command_line(GApplication*, GApplicationCommandLine* line, gpointer data);
  void ensure_context();
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data);
  static WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer data);

  // window.cpp
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data);
  static gboolean on_focus(GtkWidget*, GdkEvent*, gpointer data);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data);
  static void on_destroy(GtkWidget*, gpointer data);

  // scheme.cpp
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data);

  // bridge.cpp
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer data);
  void window_call(const std::string& label, std::string_view name, std::string_view args_json, const Reply& reply);

  // printing.cpp
  std::string file_printer();

  // file_chooser.cpp
  void close_dialogs() override;
  struct Chooser;
  static void on_chooser_response(GtkNativeDialog* d, gint response, gpointer data);

  AppOptions options_;
  Host& host_;
  const std::string token_;
  // Whether pages are painted with the GPU (there is a render node).
  const bool gpu_;
  GtkApplication* app_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  std::map<std::string, std::unique_ptr<Window>> windows_;
  std::map<GtkNativeDialog*, Chooser*> choosers_;
  bool main_automated_ = false;
  std::optional<std::string> file_printer_;
};

}  // namespace dravo::webview::gtk
