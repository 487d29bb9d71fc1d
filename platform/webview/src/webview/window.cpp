#include "webview/gtk_app.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "webview/rules.hpp"

namespace dravo::webview::gtk {

namespace {

// The view leaves an element's full screen on Escape before the page sees
// the key. The page gets it first (its handlers run while the element is
// still full screen), and full screen ends after that.
gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data) {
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

}  // namespace

std::expected<void, std::string> GtkApp::open_window(const std::string& label, const std::string& page) {
  return open_window_as(label, page, false);
}

std::expected<void, std::string> GtkApp::open_window_at(const std::string& label, const std::string& page,
                                                        const Frame& frame) {
  return open_window_as(label, page, false, frame);
}

std::expected<void, std::string> GtkApp::open_window_as(const std::string& label, const std::string& page,
                                                        bool automated, std::optional<Frame> frame, bool place,
                                                        bool own_size) {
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
  // The page draws its tooltips itself, hidden the moment their element is
  // acted on or gone; the view's own, shown from the same titles, would
  // stay up over what the element opened. The view answers the query
  // itself after its handlers, so the emission is ended here.
  g_signal_connect(w->view, "query-tooltip",
                   G_CALLBACK(+[](GtkWidget* view, gint, gint, gboolean, GtkTooltip*, gpointer) -> gboolean {
                     g_signal_stop_emission_by_name(view, "query-tooltip");
                     return FALSE;
                   }),
                   nullptr);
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

void GtkApp::present_window(const std::string& label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  GtkWindow* window = GTK_WINDOW(it->second->window);
  gtk_window_deiconify(window);
  gtk_widget_show(it->second->window);
  gtk_window_present(window);
}

std::optional<Frame> GtkApp::window_frame(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return std::nullopt;
  Frame f;
  gtk_window_get_position(GTK_WINDOW(it->second->window), &f.x, &f.y);
  gtk_window_get_size(GTK_WINDOW(it->second->window), &f.width, &f.height);
  return f;
}

std::optional<Frame> GtkApp::monitor_frame(const std::string& label) const {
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

std::vector<Monitor> GtkApp::monitors() const {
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

std::optional<Frame> GtkApp::outer_frame(const std::string& label) const {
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

bool GtkApp::is_maximized(const std::string& label) const {
  auto it = windows_.find(label);
  return it != windows_.end() && gtk_window_is_maximized(GTK_WINDOW(it->second->window));
}

void GtkApp::set_fullscreen(const std::string& label, bool on) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  if (on)
    gtk_window_fullscreen(GTK_WINDOW(it->second->window));
  else
    gtk_window_unfullscreen(GTK_WINDOW(it->second->window));
}

void GtkApp::set_maximized(const std::string& label, bool on) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  if (on)
    gtk_window_maximize(GTK_WINDOW(it->second->window));
  else
    gtk_window_unmaximize(GTK_WINDOW(it->second->window));
}

void GtkApp::move_window(const std::string& label, int x, int y) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  GdkWindow* gdk = gtk_widget_get_window(it->second->window);
  const int scale = gdk ? std::max(1, gdk_window_get_scale_factor(gdk)) : 1;
  gtk_window_move(GTK_WINDOW(it->second->window), x / scale, y / scale);
}

bool GtkApp::close_window(const std::string& label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return false;
  gtk_widget_destroy(it->second->window);
  return true;
}

bool GtkApp::request_close(const std::string& label) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return false;
  gtk_window_close(GTK_WINDOW(it->second->window));
  return true;
}

std::vector<std::string> GtkApp::window_labels() const {
  std::vector<std::string> out;
  for (const auto& [label, w] : windows_) out.push_back(label);
  return out;
}

int GtkApp::loads_finished(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? 0 : it->second->loads;
}

std::optional<std::string> GtkApp::page_uri(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return std::nullopt;
  const char* uri = webkit_web_view_get_uri(it->second->view);
  return uri ? std::optional<std::string>(uri) : std::nullopt;
}

std::optional<std::string> GtkApp::window_title(const std::string& label) const {
  auto it = windows_.find(label);
  if (it == windows_.end()) return std::nullopt;
  const char* title = gtk_window_get_title(GTK_WINDOW(it->second->window));
  return title ? std::optional<std::string>(title) : std::nullopt;
}

bool GtkApp::load_uri(const std::string& label, const std::string& uri) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return false;
  webkit_web_view_load_uri(it->second->view, uri.c_str());
  return true;
}

std::optional<std::array<std::uint8_t, 3>> GtkApp::screen_pixel(const std::string& label, int x, int y) const {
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

void GtkApp::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  auto* w = static_cast<Window*>(data);
  ++w->loads;
  std::string label = w->label;
  w->app->host_.page_loaded(label);
}

gboolean GtkApp::on_focus(GtkWidget*, GdkEvent*, gpointer data) {
  auto* w = static_cast<Window*>(data);
  w->app->host_.window_focused(w->label);
  return FALSE;
}

// TRUE keeps the window.
gboolean GtkApp::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto* w = static_cast<Window*>(data);
  return w->app->host_.close_requested(w->label) ? FALSE : TRUE;
}

void GtkApp::on_destroy(GtkWidget*, gpointer data) {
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

}  // namespace dravo::webview::gtk
