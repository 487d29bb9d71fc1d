#pragma once
// Closing and quitting: the window events that decide whether a close may
// go ahead, the quit over every document window, and the menu actions.
// A window whose page holds a close guard is never closed without its page
// being asked ("corvane://close-requested"); the page answers by closing
// itself or by "close_cancelled". Main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "shell/session/docs.hpp"
#include "shell/windows/document_windows.hpp"
#include "shell/windows/window_layer.hpp"

namespace dravo::shell {

inline constexpr std::string_view kCloseRequestedEvent = "corvane://close-requested";
inline constexpr std::string_view kQuitMenuItem = "corvane-quit";
inline constexpr std::string_view kNewWindowMenuItem = "corvane-new-window";

// The audience window of a document window: "audience" for "main", else
// "audience-" + the label.
std::string audience_label(std::string_view document_label);

class CloseFlow {
 public:
  // `forget` drops what the rest of the shell holds for a destroyed window
  // and answers the quit's next step (Docs::window_destroyed, at least).
  using Forget = std::function<QuitStep(const std::string&)>;
  CloseFlow(Docs& docs, WindowLayer& layer, DocumentWindows& windows, Forget forget)
      : docs_(docs), layer_(layer), windows_(windows), forget_(std::move(forget)) {}

  // A close request: true lets it go ahead; a guarded window stays and its
  // page is told. The guard is read without any session lock.
  bool close_requested(const std::string& label);
  // The window is gone: the quit goes on, and a document window's audience
  // window is asked to close.
  void window_destroyed(const std::string& label);
  void quit_all_windows();
  void menu_event(std::string_view item);

 private:
  void continue_quit(QuitStep step);
  Docs& docs_;
  WindowLayer& layer_;
  DocumentWindows& windows_;
  Forget forget_;
};

}  // namespace dravo::shell
