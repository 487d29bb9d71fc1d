#include "webview/gtk_app.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace dravo::webview::gtk {

namespace {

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

}  // namespace

void release_picture(Window& w, bool widget) {
  if (!w.picture) return;
  if (w.picture_bound) g_source_remove(w.picture_bound);
  w.picture_bound = 0;
  GtkWidget* picture = std::exchange(w.picture, nullptr);
  if (widget) gtk_widget_destroy(picture);
  cairo_surface_destroy(std::exchange(w.picture_pixels, nullptr));
  w.picture_frames.reset();
}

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

void GtkApp::take_view_picture(const std::string& label,
                               std::function<void(std::expected<ViewPicture, std::string>)> done) {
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

void GtkApp::drop_start_picture(const std::string& label, bool now) {
  auto it = windows_.find(label);
  if (it == windows_.end() || !it->second->picture) return;
  Window& w = *it->second;
  if (now) return release_picture(w, true);
  // The next frame draws what the view has of its page; the one after
  // shows it without the picture.
  drop_picture_after(w, 1);
}

}  // namespace dravo::webview::gtk
