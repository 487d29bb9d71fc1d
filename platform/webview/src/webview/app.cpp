#include "webview/app.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <csignal>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <utility>

#include "json/json.hpp"
#include "json/writer.hpp"
#include "webview/rules.hpp"

namespace dravo::webview {

namespace {

std::string json_text(std::string_view text) {
  std::string out;
  json::append_string(out, text);
  return out;
}

// 128 random bits as hex: marks the bridge's own messages.
std::string random_token() {
  std::random_device device;
  std::string out;
  static constexpr char hex[] = "0123456789abcdef";
  for (int i = 0; i < 4; ++i) {
    unsigned v = device();
    for (int j = 0; j < 8; ++j) {
      out += hex[v & 15];
      v >>= 4;
    }
  }
  return out;
}

// One page call's answer. Answered at most once, on the main thread; a
// holder dropped unanswered (on any thread) still rejects the call there.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(JSC_CONTEXT(g_object_ref(context))) {}
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
  ~PendingReply() {
    if (!reply_) return;
    auto* orphan = new std::pair<WebKitScriptMessageReply*, JSCContext*>(reply_, context_);
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          auto* p = static_cast<std::pair<WebKitScriptMessageReply*, JSCContext*>*>(data);
          answer_now(p->first, p->second, false, json_text("the call ended without an answer"));
          delete p;
          return G_SOURCE_REMOVE;
        },
        orphan, nullptr);
  }

  void answer(bool ok, const std::string& json) {
    if (!reply_) return;
    answer_now(reply_, context_, ok, json);
    reply_ = nullptr;
    context_ = nullptr;
  }

 private:
  static void answer_now(WebKitScriptMessageReply* reply, JSCContext* context, bool ok, const std::string& json) {
    const std::string text = bridge_answer(ok, json);
    JSCValue* value = jsc_value_new_string(context, text.c_str());
    webkit_script_message_reply_return_value(reply, value);
    g_object_unref(value);
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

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

// A PNG of exactly width by height pixels as an image surface, or none.
cairo_surface_t* png_surface(const std::string& png, int width, int height) {
  struct Reading {
    std::string_view rest;
  } reading{png};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
      [](void* data, unsigned char* out, unsigned int length) {
        auto* r = static_cast<Reading*>(data);
        if (r->rest.size() < length) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->rest.data(), length, out);
        r->rest.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
      },
      &reading);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(surface) != width ||
      cairo_image_surface_get_height(surface) != height) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  return surface;
}

// Whether the view is shown at the picture's size and scale.
bool picture_fits(const Window& w) {
  GtkWidget* view = GTK_WIDGET(w.view);
  return gtk_widget_get_allocated_width(view) == w.picture_width &&
         gtk_widget_get_allocated_height(view) == w.picture_height &&
         gtk_widget_get_scale_factor(view) == w.picture_scale;
}

// Takes the start picture away; `widget` false when its widget goes with
// the window anyway.
void release_picture(Window& w, bool widget) {
  if (!w.picture) return;
  if (w.picture_bound) g_source_remove(w.picture_bound);
  w.picture_bound = 0;
  GtkWidget* picture = std::exchange(w.picture, nullptr);
  if (widget) gtk_widget_destroy(picture);
  cairo_surface_destroy(std::exchange(w.picture_pixels, nullptr));
  w.picture_frames.reset();
}

// Takes the picture away after the window has drawn this many more frames.
void drop_picture_after(Window& w, int frames) {
  if (!w.picture || w.picture_frames) return;
  w.picture_frames = frames;
  gtk_widget_add_tick_callback(
      w.picture,
      [](GtkWidget*, GdkFrameClock*, gpointer data) -> gboolean {
        auto* win = static_cast<Window*>(data);
        if (win->picture_frames && *win->picture_frames > 0) {
          --*win->picture_frames;
          return G_SOURCE_CONTINUE;
        }
        release_picture(*win, true);
        return G_SOURCE_REMOVE;
      },
      &w, nullptr);
}

// Any input to the window: the picture must not stand over a page in use.
gboolean on_input_drops_picture(GtkWidget*, GdkEvent*, gpointer data) {
  release_picture(*static_cast<Window*>(data), true);
  return FALSE;
}

// Puts the picture above the view, to be drawn with the window's first frame.
void show_picture(Window& w, GtkOverlay* overlay, const ViewPicture& picture, std::chrono::milliseconds bound) {
  const long width = long{picture.width} * picture.scale, height = long{picture.height} * picture.scale;
  if (picture.width <= 0 || picture.height <= 0 || picture.scale <= 0 || width > (1 << 15) || height > (1 << 15)) return;
  cairo_surface_t* pixels = png_surface(picture.png, static_cast<int>(width), static_cast<int>(height));
  if (!pixels) return;
  cairo_surface_set_device_scale(pixels, picture.scale, picture.scale);
  w.picture_pixels = pixels;
  w.picture_width = picture.width;
  w.picture_height = picture.height;
  w.picture_scale = picture.scale;
  w.picture = gtk_drawing_area_new();
  gtk_overlay_add_overlay(overlay, w.picture);
  // Every pointer event goes through to the view: past the overlay's window
  // for it and past its own.
  gtk_overlay_set_overlay_pass_through(overlay, w.picture, TRUE);
  g_signal_connect(w.picture, "realize", G_CALLBACK(+[](GtkWidget* picture, gpointer) {
                     gdk_window_set_pass_through(gtk_widget_get_window(picture), TRUE);
                   }),
                   nullptr);
  g_signal_connect(w.picture, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer data) -> gboolean {
                     auto* win = static_cast<Window*>(data);
                     if (!win->picture_pixels || !picture_fits(*win)) return FALSE;
                     // Copied as it is: nothing below shows through.
                     cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                     cairo_set_source_surface(cr, win->picture_pixels, 0, 0);
                     cairo_paint(cr);
                     return TRUE;
                   }),
                   &w);
  // Another size than the picture's (the window manager's, the user's):
  // it goes, and never comes back when the size does.
  g_signal_connect(w.picture, "size-allocate", G_CALLBACK(+[](GtkWidget*, GdkRectangle*, gpointer data) {
                     auto* win = static_cast<Window*>(data);
                     if (!picture_fits(*win)) drop_picture_after(*win, 0);
                   }),
                   &w);
  w.picture_bound = g_timeout_add(static_cast<guint>(bound.count()), [](gpointer data) -> gboolean {
    auto* win = static_cast<Window*>(data);
    win->picture_bound = 0;
    release_picture(*win, true);
    return G_SOURCE_REMOVE;
  }, &w);
  for (const char* input : {"button-press-event", "scroll-event", "touch-event"})
    g_signal_connect(w.view, input, G_CALLBACK(on_input_drops_picture), &w);
  // A page that fails or whose process ends never draws itself.
  g_signal_connect(w.view, "load-failed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, char*, GError*, gpointer data) -> gboolean {
                     release_picture(*static_cast<Window*>(data), true);
                     return FALSE;
                   }),
                   &w);
  g_signal_connect(w.view, "web-process-terminated", G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
                     release_picture(*static_cast<Window*>(data), true);
                   }),
                   &w);
}

class GtkApp final : public App {
 public:
  GtkApp(AppOptions options, Host& host)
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

  ~GtkApp() override {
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

  int run(const std::vector<std::string>& args) override {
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

  void close_all() {
    std::vector<GtkWidget*> all;
    for (auto& [label, w] : windows_) all.push_back(w->window);
    for (GtkWidget* window : all) gtk_widget_destroy(window);
    g_application_quit(G_APPLICATION(app_));
  }

  std::expected<void, std::string> start() override {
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

  bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) override {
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

  std::expected<void, std::string> open_window(const std::string& label, const std::string& page) override {
    return open_window_as(label, page, false);
  }

  std::expected<void, std::string> open_window_at(const std::string& label, const std::string& page,
                                                  const Frame& frame) override {
    return open_window_as(label, page, false, frame);
  }

  void present_window(const std::string& label) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return;
    GtkWindow* window = GTK_WINDOW(it->second->window);
    gtk_window_deiconify(window);
    gtk_widget_show(it->second->window);
    gtk_window_present(window);
  }

  std::optional<Frame> window_frame(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return std::nullopt;
    Frame f;
    gtk_window_get_position(GTK_WINDOW(it->second->window), &f.x, &f.y);
    gtk_window_get_size(GTK_WINDOW(it->second->window), &f.width, &f.height);
    return f;
  }

  std::optional<Frame> monitor_frame(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return std::nullopt;
    GdkWindow* gdk = gtk_widget_get_window(it->second->window);
    GdkDisplay* display = gtk_widget_get_display(it->second->window);
    GdkMonitor* monitor = gdk && display ? gdk_display_get_monitor_at_window(display, gdk) : nullptr;
    if (!monitor) return std::nullopt;
    GdkRectangle r{};
    gdk_monitor_get_geometry(monitor, &r);
    return Frame{r.x, r.y, r.width, r.height};
  }

  void choose_file(const std::string& owner, const FileChooser& chooser,
                   std::function<void(FileChoice)> done) override {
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

  void print_page(const std::string& label, PrintDone done) override {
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

  void print_to_pdf(const std::string& label, const std::string& file, double width_mm, double height_mm,
                    PrintDone done) override {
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

  std::vector<Monitor> monitors() const override {
    std::vector<Monitor> out;
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return out;
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    const int n = gdk_display_get_n_monitors(display);
    for (int i = 0; i < n; ++i) {
      GdkMonitor* m = gdk_display_get_monitor(display, i);
      if (!m) continue;
      GdkRectangle r{};
      gdk_monitor_get_geometry(m, &r);
      const char* model = gdk_monitor_get_model(m);
      out.push_back(Monitor{model ? std::optional<std::string>(model) : std::nullopt, Frame{r.x, r.y, r.width, r.height},
                            gdk_monitor_get_scale_factor(m), m == primary});
    }
    return out;
  }

  std::optional<Frame> outer_frame(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return std::nullopt;
    GdkWindow* gdk = gtk_widget_get_window(it->second->window);
    // Only X11 tells a window where it is.
    if (!gdk || std::string_view(G_OBJECT_TYPE_NAME(gdk_window_get_display(gdk))) != "GdkX11Display")
      return std::nullopt;
    GdkRectangle r{};
    gdk_window_get_frame_extents(gdk, &r);
    const int scale = gdk_window_get_scale_factor(gdk);
    return Frame{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
  }

  bool is_maximized(const std::string& label) const override {
    auto it = windows_.find(label);
    return it != windows_.end() && gtk_window_is_maximized(GTK_WINDOW(it->second->window));
  }

  void set_fullscreen(const std::string& label, bool on) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return;
    if (on)
      gtk_window_fullscreen(GTK_WINDOW(it->second->window));
    else
      gtk_window_unfullscreen(GTK_WINDOW(it->second->window));
  }

  void set_maximized(const std::string& label, bool on) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return;
    if (on)
      gtk_window_maximize(GTK_WINDOW(it->second->window));
    else
      gtk_window_unmaximize(GTK_WINDOW(it->second->window));
  }

  void move_window(const std::string& label, int x, int y) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return;
    GdkWindow* gdk = gtk_widget_get_window(it->second->window);
    const int scale = gdk ? std::max(1, gdk_window_get_scale_factor(gdk)) : 1;
    gtk_window_move(GTK_WINDOW(it->second->window), x / scale, y / scale);
  }

  // `frame` gives the size, and the place unless `place` is false; a
  // window of a size of its own (`own_size`) is not held to the minimum.
  std::expected<void, std::string> open_window_as(const std::string& label, const std::string& page,
                                                  bool automated, std::optional<Frame> frame = std::nullopt,
                                                  bool place = true, bool own_size = false) {
    if (windows_.contains(label)) return std::unexpected("a window labelled " + label + " exists already");
    if (!page.starts_with("/") || page.find("..") != std::string::npos || page.find("//") != std::string::npos)
      return std::unexpected("not a page of the application: " + page);
    ensure_context();
    auto w = std::make_unique<Window>();
    w->app = this;
    w->label = label;

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    std::string bridge = bridge_script(token_);
    WebKitUserScript* script = webkit_user_script_new(bridge.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    if (options_.page_pdf) {
      WebKitUserScript* pdf = webkit_user_script_new("window.__CORVANE_PDF__ = true;", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                     WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(content, pdf);
      webkit_user_script_unref(pdf);
    }
    std::string handler(kMessageHandler);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, handler.c_str(), nullptr);
    std::string signal = "script-message-with-reply-received::" + handler;
    g_signal_connect(content, signal.c_str(), G_CALLBACK(on_message), w.get());

    // Slides may start their media themselves, with sound.
    WebKitWebsitePolicies* policies = webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr);
    w->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager",
                                           content, "is-controlled-by-automation", automated ? TRUE : FALSE,
                                           "website-policies", policies, nullptr));
    g_object_unref(policies);
    w->content = content;
    g_object_unref(content);
    WebKitSettings* settings = webkit_web_view_get_settings(w->view);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
    webkit_settings_set_media_playback_requires_user_gesture(settings, FALSE);
    // Without a GPU, GL painting runs on a software rasterizer: the CPU
    // painting of the non-composited mode draws the same pages sooner.
    if (!gpu_) webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    if (g_getenv("DRAVO_WEBVIEW_CONSOLE")) webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
    g_signal_connect(w->view, "decide-policy", G_CALLBACK(on_decide_policy), w.get());
    g_signal_connect(w->view, "load-changed", G_CALLBACK(on_load_changed), w.get());
    g_signal_connect(w->view, "enter-fullscreen", G_CALLBACK(+[](WebKitWebView*, gpointer data) -> gboolean {
                       static_cast<Window*>(data)->element_fullscreen = true;
                       return FALSE;  // the view makes its window full screen
                     }),
                     w.get());
    g_signal_connect(w->view, "leave-fullscreen", G_CALLBACK(+[](WebKitWebView*, gpointer data) -> gboolean {
                       static_cast<Window*>(data)->element_fullscreen = false;
                       return FALSE;
                     }),
                     w.get());

    w->window = gtk_application_window_new(app_);
    gtk_window_set_title(GTK_WINDOW(w->window), options_.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(w->window), frame ? frame->width : options_.width,
                                frame ? frame->height : options_.height);
    if (frame && place) gtk_window_move(GTK_WINDOW(w->window), frame->x, frame->y);
    if (!own_size) {
      GdkGeometry min{};
      min.min_width = options_.min_width;
      min.min_height = options_.min_height;
      gtk_window_set_geometry_hints(GTK_WINDOW(w->window), nullptr, &min, GDK_HINT_MIN_SIZE);
    }
    gtk_widget_set_name(w->window, label.c_str());
    GtkWidget* overlay = gtk_overlay_new();
    gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(w->view));
    gtk_container_add(GTK_CONTAINER(w->window), overlay);
    if (options_.start_picture) {
      int width = 0, height = 0;
      gtk_window_get_default_size(GTK_WINDOW(w->window), &width, &height);
      if (auto picture = options_.start_picture(ShownView{label, width, height, std::max(1, gtk_widget_get_scale_factor(w->window))}))
        show_picture(*w, GTK_OVERLAY(overlay), *picture, options_.start_picture_bound);
    }
    g_signal_connect(w->window, "focus-in-event", G_CALLBACK(on_focus), w.get());
    g_signal_connect(w->window, "destroy", G_CALLBACK(on_destroy), w.get());
    g_signal_connect(w->window, "delete-event", G_CALLBACK(on_delete), w.get());
    g_signal_connect(w->window, "key-press-event", G_CALLBACK(on_key_press), w.get());
    gtk_widget_show_all(w->window);

    std::string uri = std::string(kAppOrigin) + page;
    webkit_web_view_load_uri(w->view, uri.c_str());
    windows_.emplace(label, std::move(w));
    return {};
  }

  bool close_window(const std::string& label) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return false;
    gtk_widget_destroy(it->second->window);
    return true;
  }

  bool request_close(const std::string& label) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return false;
    gtk_window_close(GTK_WINDOW(it->second->window));
    return true;
  }

  std::vector<std::string> window_labels() const override {
    std::vector<std::string> out;
    for (const auto& [label, w] : windows_) out.push_back(label);
    return out;
  }

  int loads_finished(const std::string& label) const override {
    auto it = windows_.find(label);
    return it == windows_.end() ? 0 : it->second->loads;
  }

  std::optional<std::string> page_uri(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return std::nullopt;
    const char* uri = webkit_web_view_get_uri(it->second->view);
    return uri ? std::optional<std::string>(uri) : std::nullopt;
  }

  std::optional<std::string> window_title(const std::string& label) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return std::nullopt;
    const char* title = gtk_window_get_title(GTK_WINDOW(it->second->window));
    return title ? std::optional<std::string>(title) : std::nullopt;
  }

  bool load_uri(const std::string& label, const std::string& uri) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return false;
    webkit_web_view_load_uri(it->second->view, uri.c_str());
    return true;
  }

  std::expected<std::string, std::string> run_script(const std::string& label, const std::string& body,
                                                     std::chrono::milliseconds timeout) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return std::unexpected("no window labelled " + label);
    struct Result {
      bool done = false;
      std::expected<std::string, std::string> value;
    };
    auto* result = new std::shared_ptr<Result>(std::make_shared<Result>());
    std::shared_ptr<Result> mine = *result;
    webkit_web_view_call_async_javascript_function(
        it->second->view, body.c_str(), static_cast<gssize>(body.size()), nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* res, gpointer data) {
          auto* holder = static_cast<std::shared_ptr<Result>*>(data);
          Result& r = **holder;
          GError* error = nullptr;
          JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), res, &error);
          if (!value) {
            r.value = std::unexpected(std::string(error ? error->message : "the script failed"));
            if (error) g_error_free(error);
          } else {
            char* text = jsc_value_is_string(value) ? jsc_value_to_string(value) : jsc_value_to_json(value, 0);
            r.value = std::string(text ? text : "undefined");
            g_free(text);
            g_object_unref(value);
          }
          r.done = true;
          delete holder;
        },
        result);
    if (!pump_until([&] { return mine->done; }, timeout))
      return std::unexpected(std::string("the script did not finish in time"));
    return mine->value;
  }

  bool evaluate(const std::string& label, std::string_view script) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return false;
    webkit_web_view_evaluate_javascript(it->second->view, script.data(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    return true;
  }

  void take_view_picture(const std::string& label,
                         std::function<void(std::expected<ViewPicture, std::string>)> done) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return done(std::unexpected("no window labelled " + label));
    struct Taking {
      WebKitWebView* view;
      int width, height, scale;
      std::function<void(std::expected<ViewPicture, std::string>)> done;
    };
    GtkWidget* widget = GTK_WIDGET(it->second->view);
    auto* taking = new Taking{WEBKIT_WEB_VIEW(g_object_ref(it->second->view)), gtk_widget_get_allocated_width(widget),
                              gtk_widget_get_allocated_height(widget), std::max(1, gtk_widget_get_scale_factor(widget)),
                              std::move(done)};
    webkit_web_view_get_snapshot(
        taking->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<Taking> t(static_cast<Taking*>(data));
          GError* error = nullptr;
          cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
          g_object_unref(t->view);
          if (!surface) {
            std::string text = error ? error->message : "the view gave no picture";
            if (error) g_error_free(error);
            return t->done(std::unexpected(text));
          }
          ViewPicture picture{t->width, t->height, t->scale, {}};
          const cairo_status_t status = cairo_surface_write_to_png_stream(
              surface,
              [](void* out, const unsigned char* bytes, unsigned int size) {
                static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(bytes), size);
                return CAIRO_STATUS_SUCCESS;
              },
              &picture.png);
          cairo_surface_destroy(surface);
          if (status != CAIRO_STATUS_SUCCESS) return t->done(std::unexpected(std::string(cairo_status_to_string(status))));
          t->done(std::move(picture));
        },
        taking);
  }

  void drop_start_picture(const std::string& label, bool now) override {
    auto it = windows_.find(label);
    if (it == windows_.end() || !it->second->picture) return;
    Window& w = *it->second;
    if (now) return release_picture(w, true);
    // The next frame draws what the view has of its page; the one after
    // shows it without the picture.
    drop_picture_after(w, 1);
  }

  std::optional<std::array<std::uint8_t, 3>> screen_pixel(const std::string& label, int x, int y) const override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return std::nullopt;
    GtkWidget* view = GTK_WIDGET(it->second->view);
    GdkWindow* gdk = gtk_widget_get_window(view);
    if (!gdk || !gtk_widget_get_mapped(view)) return std::nullopt;
    int root_x = 0, root_y = 0;
    gdk_window_get_origin(gdk, &root_x, &root_y);
    GtkAllocation a{};
    gtk_widget_get_allocation(view, &a);
    if (!gtk_widget_get_has_window(view)) root_x += a.x, root_y += a.y;
    GdkPixbuf* pixel = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), root_x + x, root_y + y, 1, 1);
    if (!pixel) return std::nullopt;
    const guchar* p = gdk_pixbuf_read_pixels(pixel);
    std::array<std::uint8_t, 3> rgb{p[0], p[1], p[2]};
    g_object_unref(pixel);
    return rgb;
  }

  void emit(const std::string& label, std::string_view name, std::string_view payload_json) override {
    auto it = windows_.find(label);
    if (it == windows_.end()) return;
    std::string script = event_script(token_, name, payload_json);
    webkit_web_view_evaluate_javascript(it->second->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
  }

  void post(std::function<void()> job) override {
    auto* heap = new std::function<void()>(std::move(job));
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  }

  void quit() override { g_application_quit(G_APPLICATION(app_)); }

 private:
  void activate() {
    if (windows_.contains("main")) {
      gtk_window_present(GTK_WINDOW(windows_.at("main")->window));
      return;
    }
    // Under WebDriver the main window is the first one it drives.
    if (!open_window_as("main", "/index.html", options_.automation)) return;
    host_.setup();
  }

  void close_dialogs() override {
    auto open = std::exchange(choosers_, {});
    for (auto& [dialog, chooser] : open) {
      g_signal_handlers_disconnect_by_data(dialog, chooser);
      gtk_native_dialog_destroy(dialog);
      chooser->done(FileChoice{FileChoice::Kind::failed, "the program is ending"});
      delete chooser;
      g_object_unref(dialog);
    }
  }

  struct Chooser {
    GtkApp* app;
    std::function<void(FileChoice)> done;
  };

  // One print operation until its end; owns its reference to the operation.
  struct Printing {
    WebKitPrintOperation* op;
    PrintDone done;
    std::optional<std::string> failure;
  };

  static Printing* watch_print(WebKitPrintOperation* op, PrintDone done) {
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

  static void finish_print(Printing* p) {
    g_signal_handlers_disconnect_by_data(p->op, p);
    PrintDone done = std::move(p->done);
    std::optional<std::string> failure = std::move(p->failure);
    g_object_unref(p->op);
    delete p;
    done(std::move(failure));
  }

  // The printer that writes files: the file backend's, found once.
  std::string file_printer() {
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

  static void on_chooser_response(GtkNativeDialog* d, gint response, gpointer data) {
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

  static int on_command_line(GApplication*, GApplicationCommandLine* line, gpointer data) {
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

  void ensure_context() {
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

  // The pages of the application; a request from a view of another context
  // never reaches here.
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
    auto* self = static_cast<GtkApp*>(data);
    std::string uri = webkit_uri_scheme_request_get_uri(request);
    std::string path = webkit_uri_scheme_request_get_path(request) ? webkit_uri_scheme_request_get_path(request) : "/";
    if (path.empty() || path == "/") path = "/index.html";
    std::optional<Asset> asset;
    if (is_app_page(uri) && self->options_.assets) asset = self->options_.assets(path);
    std::string mime = asset ? asset->mime : std::string("text/plain");
    // The body's bytes are handed to the stream as they are, not copied:
    // the stream owns them and frees them with its last reference.
    auto* body = new std::string(asset ? std::move(asset->bytes) : std::string("not found"));
    const auto size = static_cast<gint64>(body->size());
    GBytes* gbytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                                [](gpointer held) { delete static_cast<std::string*>(held); }, body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(gbytes);
    g_bytes_unref(gbytes);
    WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
    g_object_unref(stream);
    webkit_uri_scheme_response_set_content_type(response, mime.c_str());
    if (!asset) webkit_uri_scheme_response_set_status(response, 404, "Not Found");
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    std::string csp = self->options_.content_security_policy.empty() ? std::string(content_security_policy())
                                                                      : self->options_.content_security_policy;
    soup_message_headers_append(headers, "Content-Security-Policy", csp.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", std::string(kAppOrigin).c_str());
    soup_message_headers_append(headers, "Content-Type", mime.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    g_object_unref(response);
  }

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    Navigation where = classify_navigation(uri ? uri : "");
    if (where == Navigation::external) open_externally(uri);
    if (where == Navigation::stay && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
      webkit_policy_decision_use(decision);
    else
      webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  // The desktop's default handler for the URI, without waiting for it.
  static void open_externally(const char* uri) {
    g_app_info_launch_default_for_uri_async(
        uri, nullptr, nullptr,
        [](GObject*, GAsyncResult* res, gpointer) {
          GError* error = nullptr;
          if (!g_app_info_launch_default_for_uri_finish(res, &error) && error) {
            g_warning("cannot open a link outside the application: %s", error->message);
            g_error_free(error);
          }
        },
        nullptr);
  }

  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    auto* w = static_cast<Window*>(data);
    ++w->loads;
    std::string label = w->label;
    w->app->host_.page_loaded(label);
  }

  // The view leaves an element's full screen on Escape before the page sees
  // the key. The page gets it first (its handlers run while the element is
  // still full screen), and full screen ends after that.
  static gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
    auto* w = static_cast<Window*>(data);
    release_picture(*w, true);
    if (!w->element_fullscreen || event->keyval != GDK_KEY_Escape) return FALSE;
    static constexpr std::string_view kEscapeFirst = R"js((() => {
  const target = document.activeElement || document.body || document.documentElement;
  const init = { key: "Escape", code: "Escape", keyCode: 27, which: 27, bubbles: true, cancelable: true, composed: true };
  target.dispatchEvent(new KeyboardEvent("keydown", init));
  target.dispatchEvent(new KeyboardEvent("keyup", init));
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
})();)js";
    webkit_web_view_evaluate_javascript(w->view, kEscapeFirst.data(), static_cast<gssize>(kEscapeFirst.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    return TRUE;
  }

  static gboolean on_focus(GtkWidget*, GdkEvent*, gpointer data) {
    auto* w = static_cast<Window*>(data);
    w->app->host_.window_focused(w->label);
    return FALSE;
  }

  // TRUE keeps the window.
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* w = static_cast<Window*>(data);
    return w->app->host_.close_requested(w->label) ? FALSE : TRUE;
  }

  static void on_destroy(GtkWidget*, gpointer data) {
    auto* w = static_cast<Window*>(data);
    GtkApp* self = w->app;
    std::string label = w->label;
    release_picture(*w, false);
    // The view goes with its window; WebKit may keep its parts a little
    // longer, so none of them may call back into this record.
    g_signal_handlers_disconnect_by_data(w->view, w);
    g_signal_handlers_disconnect_by_data(w->content, w);
    auto node = self->windows_.extract(label);
    self->host_.window_destroyed(label);
  }

  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer data) {
    auto* w = static_cast<Window*>(data);
    GtkApp* self = w->app;
    // Calls count only from the bridge of one of our pages: the view's
    // page is on the app scheme and the message carries the bridge's token
    // (frames and other pages never see it).
    const char* page = webkit_web_view_get_uri(w->view);
    if (!page || !is_app_page(page) || !jsc_value_is_string(value)) {
      webkit_script_message_reply_return_error_message(reply, "calls are taken only from the application's pages");
      return TRUE;
    }
    // Read in place: a call may carry a whole document.
    std::unique_ptr<char, decltype(&g_free)> raw(jsc_value_to_string(value), &g_free);
    std::string_view message = raw ? std::string_view(raw.get()) : std::string_view();
    auto call = read_bridge_call(message, self->token_);
    if (!call) {
      webkit_script_message_reply_return_error_message(reply, "calls are taken only from the application's bridge");
      return TRUE;
    }
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
    Reply answer = [pending](bool ok, std::string json) { pending->answer(ok, json); };
    std::string label = w->label;  // from the view, never from the page
    if (call->command.starts_with("plugin:")) {
      self->window_call(label, call->command, call->args_json, answer);
      return TRUE;
    }
    self->host_.invoke(label, call->command, call->args_json, std::move(answer));
    return TRUE;
  }

  // The monitor the window is on as a page sees it: its name, its corner
  // and size in physical pixels and its scale factor; null when the window
  // is on none.
  static std::string monitor_json(GtkWidget* window) {
    GdkWindow* gdk = gtk_widget_get_window(window);
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkMonitor* monitor = gdk && display ? gdk_display_get_monitor_at_window(display, gdk) : nullptr;
    if (!monitor) return "null";
    GdkRectangle r{};
    gdk_monitor_get_geometry(monitor, &r);
    const int scale = std::max(1, gdk_monitor_get_scale_factor(monitor));
    std::string out = "{\"name\":";
    const char* model = gdk_monitor_get_model(monitor);
    if (model) {
      std::unique_ptr<char, decltype(&g_free)> valid(g_utf8_make_valid(model, -1), &g_free);
      json::append_string(out, valid.get());
    } else {
      out += "null";
    }
    auto number = [&out](std::string_view key, std::int64_t v) {
      out += key;
      json::append_i64(out, v);
    };
    number(",\"position\":{\"x\":", std::int64_t{r.x} * scale);
    number(",\"y\":", std::int64_t{r.y} * scale);
    number("},\"size\":{\"width\":", std::int64_t{r.width} * scale);
    number(",\"height\":", std::int64_t{r.height} * scale);
    number("},\"scaleFactor\":", scale);
    out += '}';
    return out;
  }

  void window_call(const std::string& label, std::string_view name, std::string_view args_json, const Reply& reply) {
    if (name != "plugin:window|current" && name != "plugin:window|list" && name != "plugin:window|create" &&
        name != "plugin:window|close" && name != "plugin:window|set_title" &&
        name != "plugin:window|current_monitor" && name != "plugin:window|scale_factor" &&
        name != "plugin:event|emit")
      return reply(false, json_text("command " + std::string(name) + " not found"));
    if (!host_.may_call(label, name))
      return reply(false, json_text("command " + std::string(name) + " is not allowed in window " + label));
    auto args = json::parse_json(args_json);
    if (!args || !args->is_object())
      return reply(false, json_text("command " + std::string(name) + ": the arguments are not a JSON object"));
    auto text_arg = [&](std::string_view key) -> std::optional<std::string> {
      const json::JsonValue* v = args->find(key);
      if (!v || !v->is_string()) return std::nullopt;
      return v->as_string();
    };
    if (name == "plugin:window|current") return reply(true, "{\"label\":" + json_text(label) + "}");
    if (name == "plugin:window|list") {
      std::string out = "[";
      for (const auto& [l, w] : windows_) {
        if (out.size() > 1) out += ',';
        out += json_text(l);
      }
      return reply(true, out + "]");
    }
    if (name == "plugin:window|create") {
      auto target = text_arg("label");
      if (!target) return reply(false, json_text("command " + std::string(name) + " missing required key label"));
      if (!host_.may_create(*target))
        return reply(false, json_text("command " + std::string(name) + ": not a window label: " + *target));
      // Optionally with a title and a size of its own, at a place (a
      // monitor's top-left corner) and in full screen there.
      auto title = text_arg("title");
      if (args->find("title") && (!title || !g_utf8_validate(title->data(), static_cast<gssize>(title->size()), nullptr) ||
                                  title->find('\0') != std::string::npos))
        return reply(false, json_text("command " + std::string(name) + ": the title is not UTF-8 text"));
      const json::JsonValue* width = args->find("width");
      const json::JsonValue* height = args->find("height");
      std::optional<std::pair<int, int>> size;
      if (width || height) {
        auto extent = [](const json::JsonValue* v) -> std::optional<int> {
          if (!v || !v->is_number()) return std::nullopt;
          const double d = v->to_double();
          if (!(d >= 1 && d <= 1e5)) return std::nullopt;
          return static_cast<int>(std::lround(d));
        };
        auto w = extent(width), h = extent(height);
        if (!w || !h)
          return reply(false, json_text("command " + std::string(name) + ": width and height must both be numbers from 1 to 10^5"));
        size = std::pair{*w, *h};
      }
      const json::JsonValue* x = args->find("x");
      const json::JsonValue* y = args->find("y");
      const json::JsonValue* full = args->find("fullscreen");
      const bool placed = x && y;
      if ((x || y) && !placed)
        return reply(false, json_text("command " + std::string(name) + ": x and y go together"));
      std::optional<Frame> frame;
      if (placed) {
        auto coordinate = [](const json::JsonValue* v) -> std::optional<int> {
          if (!v->is_number()) return std::nullopt;
          const double d = v->to_double();
          if (!(d >= -1e6 && d <= 1e6)) return std::nullopt;
          return static_cast<int>(std::lround(d));
        };
        auto fx = coordinate(x), fy = coordinate(y);
        if (!fx || !fy)
          return reply(false, json_text("command " + std::string(name) + ": x and y must be numbers within 10^6"));
        frame = Frame{*fx, *fy, size ? size->first : options_.width, size ? size->second : options_.height};
      }
      if (full && full->kind() != json::JsonValue::Kind::Bool)
        return reply(false, json_text("command " + std::string(name) + ": fullscreen must be true or false"));
      auto page = text_arg("page").value_or("/index.html");
      if (!frame && size) frame = Frame{0, 0, size->first, size->second};
      auto opened = open_window_as(*target, page, false, frame, placed, size.has_value());
      if (!opened) return reply(false, json_text(opened.error()));
      if (auto it = windows_.find(*target); title && it != windows_.end())
        gtk_window_set_title(GTK_WINDOW(it->second->window), title->c_str());
      if (full && full->as_bool()) set_fullscreen(*target, true);
      return reply(true, "null");
    }
    if (name == "plugin:window|current_monitor" || name == "plugin:window|scale_factor") {
      auto it = windows_.find(label);
      if (it == windows_.end()) return reply(false, json_text("no window labelled " + label));
      GtkWidget* window = it->second->window;
      if (name == "plugin:window|scale_factor") {
        std::string out;
        json::append_i64(out, gtk_widget_get_scale_factor(window));
        return reply(true, out);
      }
      return reply(true, monitor_json(window));
    }
    if (name == "plugin:event|emit") {
      // To the page of every window, the caller's own included.
      auto event = text_arg("event");
      if (!event) return reply(false, json_text("command " + std::string(name) + " missing required key event"));
      if (!is_event_name(*event))
        return reply(false, json_text("command " + std::string(name) +
                                      ": an event name is letters, digits and the characters - / : _"));
      const json::JsonValue* payload = args->find("payload");
      const std::string payload_json = payload ? json::to_json(*payload) : std::string("null");
      for (const auto& [l, w] : windows_) emit(l, *event, payload_json);
      return reply(true, "null");
    }
    if (name == "plugin:window|set_title") {
      // A window retitles only itself: an audience window may not be
      // retitled, not even by the document window that opened it.
      if (auto target = text_arg("label"); target && *target != label)
        return reply(false, json_text("command " + std::string(name) + ": window " + label +
                                      " may not retitle window " + *target));
      auto value = text_arg("value");
      if (!value) return reply(false, json_text("command " + std::string(name) + " missing required key value"));
      auto it = windows_.find(label);
      if (it == windows_.end()) return reply(false, json_text("no window labelled " + label));
      if (!g_utf8_validate(value->data(), static_cast<gssize>(value->size()), nullptr) ||
          value->find('\0') != std::string::npos)
        return reply(false, json_text("command " + std::string(name) + ": the title is not UTF-8 text"));
      gtk_window_set_title(GTK_WINDOW(it->second->window), value->c_str());
      return reply(true, "null");
    }
    std::string target = text_arg("label").value_or(label);
    auto it = windows_.find(target);
    if (it == windows_.end()) return reply(false, json_text("no window labelled " + target));
    // Answer before the caller's own page may go away.
    reply(true, "null");
    GtkWidget* window = it->second->window;
    // A normal close: a guarded window stays and its page is asked.
    post([this, target, window] {
      auto again = windows_.find(target);
      if (again != windows_.end() && again->second->window == window) gtk_window_close(GTK_WINDOW(window));
    });
  }

  // WebDriver: each automation session gets a window of its own.
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
    auto* self = static_cast<GtkApp*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->options_.title.c_str());
    webkit_application_info_set_version(info, 3, 14159, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_view), self);
  }

  static WebKitWebView* on_automation_view(WebKitAutomationSession*, gpointer data) {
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

}  // namespace

std::unique_ptr<App> App::create(AppOptions options, Host& host) {
  return std::make_unique<GtkApp>(std::move(options), host);
}

}  // namespace dravo::webview
