#pragma once
// The window layer: one GtkApplication with WebKit windows by label, one
// web context whose site data lives in the data directory, and the app
// scheme serving the application's pages. Nothing of GTK shows through
// this header; everything here runs on the main thread unless it says so.

#include <array>
#include <chrono>
#include <cstdint>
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

// A window about to be shown: its label, its view's size in logical
// pixels and its scale factor as it is shown at.
struct ShownView {
  std::string label;
  int width = 0, height = 0, scale = 1;
};

// A picture of a window's view: its size in logical pixels, its scale
// factor, and the pixels (width and height times the scale) as a PNG file.
struct ViewPicture {
  int width = 0, height = 0, scale = 1;
  std::string png;
};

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
  // A window's page finished loading.
  virtual void page_loaded(const std::string& /*label*/) {}
  // A later start of the program handed over its arguments (program name
  // first) and its working directory.
  virtual void command_line(const std::vector<std::string>& /*args*/, const std::string& /*cwd*/) {}
  virtual void window_destroyed(const std::string& /*label*/) {}
  // A window is asked to close (by the user, the window manager or a page's
  // own close): false keeps it open.
  virtual bool close_requested(const std::string& /*label*/) { return true; }
  // One of the application's actions ran ("quit", "new-window"; reachable
  // over D-Bus), given as the menu item it stands for.
  virtual void menu_event(const std::string& /*item*/) {}
};

// The longest a start picture stays up when its page never says it is drawn.
inline constexpr std::chrono::milliseconds kStartPictureBound{6000};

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
  // Asked once for each window before it is first shown (may be empty): a
  // picture of its page to show above the view, drawn by the window itself
  // from its first frame, until the page is drawn (`drop_start_picture`),
  // the page fails, the window gets a key, a click, a scroll or a touch,
  // the view is of another size or scale than the picture, or
  // `start_picture_bound` has passed. Its PNG is outside input: anything
  // but a PNG of exactly that many pixels shows nothing.
  std::function<std::optional<ViewPicture>(const ShownView& view)> start_picture;
  std::chrono::milliseconds start_picture_bound = kStartPictureBound;
  // The content policy of every page; the layer's own when empty.
  std::string content_security_policy;
  // Every window's first and least size, in logical pixels.
  int width = 1200, height = 800, min_width = 800, min_height = 600;
  // Tells every page, before its scripts run, that the host writes PDF
  // files itself (the page global `__CORVANE_PDF__` is true).
  bool page_pdf = false;
};

// A window's place in logical pixels: its outer position and inner size,
// or a monitor's rectangle.
struct Frame {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Frame&, const Frame&) = default;
};

// One file dialog: open one existing file, or choose a path to save to.
struct FileChooser {
  bool save = false;
  std::optional<std::string> title;
  // The one filter: its name and a glob ("*.[pP][pP][tT][xX]").
  std::string filter_name;
  std::string pattern;
  std::optional<std::string> suggested_name;
  // A native path.
  std::optional<std::string> start_folder;
};

// One monitor: its name (none when the system gives none), its rectangle
// in logical pixels and its scale factor.
struct Monitor {
  std::optional<std::string> name;
  Frame logical;
  int scale = 1;
  bool primary = false;
};

// The end of a print: none when it finished or was cancelled, else the
// failure's text.
using PrintDone = std::function<void(std::optional<std::string> failure)>;

struct FileChoice {
  enum class Kind { cancelled, path, non_file, failed };
  Kind kind = Kind::cancelled;
  // The native path (path) or the failure's text (failed).
  std::string value;
};

class App {
 public:
  // Creates the GtkApplication; nothing is shown before `run` or `start`.
  static std::unique_ptr<App> create(AppOptions options, Host& host);
  virtual ~App() = default;

  // Runs the event loop until the last window is gone; answers the exit
  // status. `args` are the program's arguments, its name first: with the
  // single-instance service, a later start hands them to the running one.
  virtual int run(const std::vector<std::string>& args) = 0;
  // For tests: registers the application and opens "main" without running
  // the loop; `pump_until` then turns it.
  virtual std::expected<void, std::string> start() = 0;
  virtual bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) = 0;

  // A new window with this label showing the page at `page` (a path of the
  // app scheme); an error for a label in use.
  virtual std::expected<void, std::string> open_window(const std::string& label, const std::string& page) = 0;
  // The same at a position with an inner size, in logical pixels.
  virtual std::expected<void, std::string> open_window_at(const std::string& label, const std::string& page,
                                                          const Frame& frame) = 0;
  // Unminimizes, shows and focuses the window.
  virtual void present_window(const std::string& label) = 0;
  // The window's outer position and inner size; the rectangle of the
  // monitor it is on.
  virtual std::optional<Frame> window_frame(const std::string& label) const = 0;
  virtual std::optional<Frame> monitor_frame(const std::string& label) const = 0;
  // Shows a file dialog modal to the window (none when it is gone) and
  // calls `done` once with the answer, on the main thread.
  virtual void choose_file(const std::string& owner, const FileChooser& chooser,
                           std::function<void(FileChoice)> done) = 0;
  // Prints the window's page through the print dialog, modal to the
  // window; `done` once, on the main thread, when the print has finished,
  // failed or the dialog was cancelled.
  virtual void print_page(const std::string& label, PrintDone done) = 0;
  // Prints the window's page without a dialog into a PDF file at the
  // native path, on sheets of that size in millimetres without margins.
  virtual void print_to_pdf(const std::string& label, const std::string& file, double width_mm, double height_mm,
                            PrintDone done) = 0;

  // The monitors in the system's order.
  virtual std::vector<Monitor> monitors() const = 0;
  // The window's outer frame (its decorations included) in physical
  // pixels; none where the system does not tell windows their places.
  virtual std::optional<Frame> outer_frame(const std::string& label) const = 0;
  virtual bool is_maximized(const std::string& label) const = 0;
  // Requests to the window manager, not waited for.
  virtual void set_fullscreen(const std::string& label, bool on) = 0;
  virtual void set_maximized(const std::string& label, bool on) = 0;
  // Moves the window's outer corner to a point in physical pixels.
  virtual void move_window(const std::string& label, int x, int y) = 0;

  // Closes every dialog still open, answering each as failed (the program
  // ends: nothing waits for the user any more).
  virtual void close_dialogs() = 0;
  // Destroys the window: it goes away without a close request.
  virtual bool close_window(const std::string& label) = 0;
  // A normal close: the window's close request runs and may keep it.
  virtual bool request_close(const std::string& label) = 0;
  virtual std::vector<std::string> window_labels() const = 0;
  // How many times the window's page finished loading.
  virtual int loads_finished(const std::string& label) const = 0;
  virtual std::optional<std::string> page_uri(const std::string& label) const = 0;
  // The window's title as the window system shows it.
  virtual std::optional<std::string> window_title(const std::string& label) const = 0;
  // Loads a URI as if the user had gone there (the navigation rules apply).
  virtual bool load_uri(const std::string& label, const std::string& uri) = 0;

  // For tests: runs an async function body in the window's page and
  // answers its result as JSON (a string result as the string itself).
  virtual std::expected<std::string, std::string> run_script(const std::string& label, const std::string& body,
                                                             std::chrono::milliseconds timeout) = 0;
  // Runs a script in the window's page without waiting for it; false when
  // there is no such window.
  virtual bool evaluate(const std::string& label, std::string_view script) = 0;
  // Takes the picture of the window's view as it shows now and calls
  // `done` once with it or the failure's text, on the main thread.
  virtual void take_view_picture(const std::string& label,
                                 std::function<void(std::expected<ViewPicture, std::string>)> done) = 0;
  // Takes the window's start picture away once the view has drawn its next
  // frame (its page's own is then on screen), or at once when `now`.
  virtual void drop_start_picture(const std::string& label, bool now) = 0;
  // For tests: the colour the screen shows at a point of the window's view
  // (logical pixels) as red, green and blue; none when the window or the
  // point is not on the screen.
  virtual std::optional<std::array<std::uint8_t, 3>> screen_pixel(const std::string& label, int x, int y) const = 0;
  // Sends a host event to the page of one window.
  virtual void emit(const std::string& label, std::string_view name, std::string_view payload_json) = 0;

  // Runs a job on the main thread; callable from any thread.
  virtual void post(std::function<void()> job) = 0;
  virtual void quit() = 0;
};

}  // namespace dravo::webview
