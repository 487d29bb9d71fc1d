#pragma once
// The window layer: one GtkApplication with WebKit windows by label, one
// web context whose site data lives in the data directory, and the app
// scheme serving the application's pages. Nothing of GTK shows through
// this header; everything here runs on the main thread unless it says so.

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravo::webview {

struct Asset {
  std::string mime;
  std::string bytes;
};
// The page at a path of the app scheme ("/index.html"), or none (404).
using AssetSource = std::function<std::optional<Asset>(std::string_view path)>;

// Answers one call exactly once, on the main thread: resolved (ok) or
// rejected with a JSON value.
using Reply = std::function<void(bool ok, std::string json)>;

class Host {
 public:
  virtual ~Host() = default;
  // Whether a window of this label may make the call (an application
  // command or one of the layer's own "plugin:window|..." calls).
  virtual bool may_call(std::string_view label, std::string_view name) = 0;
  // Whether a window may be created with this label.
  virtual bool may_create(std::string_view label) = 0;
  // An application command: everything that is not the layer's own call.
  virtual void invoke(const std::string& label, std::string_view command, std::string_view args_json,
                      Reply reply) = 0;
  // Once, when the main window exists and before its page loads.
  virtual void setup() {}
  virtual void window_focused(const std::string& /*label*/) {}
  virtual void window_destroyed(const std::string& /*label*/) {}
};

struct AppOptions {
  std::string application_id;
  std::string title;
  // Without the single-instance service (self-test, or no session bus).
  bool non_unique = false;
  // The web context's site data and cache go below it.
  std::filesystem::path data_directory;
  AssetSource assets;
  // Whether WebDriver may drive the windows (test builds only).
  bool automation = false;
};

class App {
 public:
  // Creates the GtkApplication; nothing is shown before `run` or `start`.
  static std::unique_ptr<App> create(AppOptions options, Host& host);
  virtual ~App() = default;

  // Runs the event loop until the last window is gone; answers the exit
  // status.
  virtual int run() = 0;
  // For tests: registers the application and opens "main" without running
  // the loop; `pump_until` then turns it.
  virtual std::expected<void, std::string> start() = 0;
  virtual bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) = 0;

  // A new window with this label showing the page at `page` (a path of the
  // app scheme); an error for a label in use.
  virtual std::expected<void, std::string> open_window(const std::string& label, const std::string& page) = 0;
  virtual bool close_window(const std::string& label) = 0;
  virtual std::vector<std::string> window_labels() const = 0;
  // How many times the window's page finished loading.
  virtual int loads_finished(const std::string& label) const = 0;
  virtual std::optional<std::string> page_uri(const std::string& label) const = 0;
  // Loads a URI as if the user had gone there (the navigation rules apply).
  virtual bool load_uri(const std::string& label, const std::string& uri) = 0;

  // For tests: runs an async function body in the window's page and
  // answers its result as JSON (a string result as the string itself).
  virtual std::expected<std::string, std::string> run_script(const std::string& label, const std::string& body,
                                                             std::chrono::milliseconds timeout) = 0;
  // Sends a host event to the page of one window.
  virtual void emit(const std::string& label, std::string_view name, std::string_view payload_json) = 0;

  // Runs a job on the main thread; callable from any thread.
  virtual void post(std::function<void()> job) = 0;
  virtual void quit() = 0;
};

}  // namespace dravo::webview
