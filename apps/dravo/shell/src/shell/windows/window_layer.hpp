#pragma once
// What the document-window logic needs of the real windows. Every call is
// made on the main thread. The headless command mode has no windows.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravo::shell {

class WindowLayer {
 public:
  virtual ~WindowLayer() = default;
  // Every open window, in the layer's own order.
  virtual std::vector<std::string> window_labels() const = 0;
  virtual bool window_exists(std::string_view label) const = 0;
  // Unminimize, show, focus; failures are ignored.
  virtual void bring_to_front(const std::string& label) = 0;
  // A host event without data to one window's page.
  virtual void emit(const std::string& label, std::string_view event) = 0;
  // A new document window from the configured one with this label, placed
  // a step below and to the right of `cascade_from` when that window exists.
  virtual std::expected<void, std::string> open_document_window(const std::string& label,
                                                                const std::optional<std::string>& cascade_from) = 0;
  // A normal close: the window's close request runs (and may be refused).
  virtual void request_close(const std::string& /*label*/) {}
  // The window goes away without a close request.
  virtual void destroy_window(const std::string& /*label*/) {}
  // Ends the program with exit status 0.
  virtual void exit_program() {}
};

}  // namespace dravo::shell
