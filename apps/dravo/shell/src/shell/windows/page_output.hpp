#pragma once
// What the print, PDF and monitor commands need of the real windows: the
// webview's print operation, its PDF rendering, and the monitors with the
// windows' places on them. Every call is made on the main thread; the
// `done` callbacks come on the main thread too, exactly once.

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/print/paper.hpp"
#include "shell/windows/placement.hpp"

namespace dravo::shell {

// A monitor in physical pixels, with its scale factor.
struct MonitorGeometry {
  std::optional<std::string> name;
  Rect physical;
  double scale = 1;
  friend bool operator==(const MonitorGeometry&, const MonitorGeometry&) = default;
};

using OutputDone = std::function<void(std::expected<void, std::string>)>;

class PageOutput {
 public:
  virtual ~PageOutput() = default;
  // Prints the window's page through the print dialog; done when the print
  // has finished, failed (its text) or the dialog was cancelled.
  virtual void print_page(const std::string& label, OutputDone done) = 0;
  // Renders the window's page as a PDF of sheets of the paper's size,
  // without margins, into the file `target` (created or replaced).
  virtual void print_to_pdf(const std::string& label, const std::filesystem::path& target, const Paper& paper,
                            OutputDone done) = 0;

  // The monitors in the system's order; the primary one's physical
  // top-left corner, none when there is no primary monitor.
  virtual std::vector<MonitorGeometry> monitors() = 0;
  virtual std::optional<std::pair<int, int>> primary_position() = 0;
  virtual bool has_window(const std::string& label) = 0;
  // The window's outer frame in physical pixels; none where positions
  // cannot be read.
  virtual std::optional<Rect> outer_frame(const std::string& label) = 0;
  virtual bool is_maximized(const std::string& label) = 0;
  // Requests, each without waiting for the window manager.
  virtual void set_fullscreen(const std::string& label, bool on) = 0;
  virtual void set_maximized(const std::string& label, bool on) = 0;
  virtual void move_to(const std::string& label, int x, int y) = 0;

  // The window's page has drawn its first full frame, with its settings
  // as in `page_look` (the page's text of them): the main window's picture
  // may be kept for the next start. `done` with whether it was.
  virtual void start_frame_drawn(const std::string& /*label*/, const std::string& /*page_look*/,
                                 std::function<void(bool kept)> done) {
    done(false);
  }
  // Whether the window shows a start picture taken with the page's
  // settings as in `page_look`; one taken with others goes at once.
  virtual bool start_picture_matches(const std::string& /*label*/, const std::string& /*page_look*/) { return false; }
  // The window's page could not start: its start picture goes at once.
  virtual void start_failed(const std::string& /*label*/) {}
};

}  // namespace dravo::shell
