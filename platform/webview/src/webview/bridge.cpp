#include "webview/gtk_app.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "json/json.hpp"
#include "json/writer.hpp"
#include "webview/rules.hpp"

namespace dravo::webview::gtk {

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

namespace {

std::string json_text(std::string_view text) {
  std::string out;
  json::append_string(out, text);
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

// The monitor the window is on as a page sees it: its name, its corner
// and size in physical pixels and its scale factor; null when the window
// is on none.
std::string monitor_json(GtkWidget* window) {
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

}  // namespace

gboolean GtkApp::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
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

void GtkApp::window_call(const std::string& label, std::string_view name, std::string_view args_json, const Reply& reply) {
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

std::expected<std::string, std::string> GtkApp::run_script(const std::string& label, const std::string& body,
                                                           std::chrono::milliseconds timeout) {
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

bool GtkApp::evaluate(const std::string& label, std::string_view script) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return false;
  webkit_web_view_evaluate_javascript(it->second->view, script.data(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
  return true;
}

void GtkApp::emit(const std::string& label, std::string_view name, std::string_view payload_json) {
  auto it = windows_.find(label);
  if (it == windows_.end()) return;
  std::string script = event_script(token_, name, payload_json);
  webkit_web_view_evaluate_javascript(it->second->view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

}  // namespace dravo::webview::gtk
