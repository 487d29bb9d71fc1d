#pragma once
// The labels of an application menu, in the page's language. "{app}" in a
// label stands for the application's name. This build shows no menu; the
// labels are kept for one all the same.

#include <expected>
#include <mutex>
#include <optional>
#include <string>

#include "json/value.hpp"

namespace dravo::shell {

struct MenuTexts {
  std::string about = "About {app}";
  std::string services = "Services";
  std::string hide = "Hide {app}";
  std::string hide_others = "Hide Others";
  std::string show_all = "Show All";
  std::string quit = "Quit {app}";
  std::string file = "File";
  std::string new_window = "New";
  std::string close_window = "Close Window";
  std::string edit = "Edit";
  std::string undo = "Undo";
  std::string redo = "Redo";
  std::string cut = "Cut";
  std::string copy = "Copy";
  std::string paste = "Paste";
  std::string select_all = "Select All";
  std::string view = "View";
  std::string fullscreen = "Enter Full Screen";
  std::string window = "Window";
  std::string minimize = "Minimize";
  std::string zoom = "Zoom";
  std::string bring_all_to_front = "Bring All to Front";
  friend bool operator==(const MenuTexts&, const MenuTexts&) = default;
};

// An object (every key optional, a missing one its English default, unknown
// keys skipped, a repeated key refused) or an array of at most 22 labels in
// field order; anything else is the reader's error text.
std::expected<MenuTexts, std::string> read_menu_texts(const json::JsonValue& value);
std::string write_menu_texts_json(const MenuTexts& texts);

// The latest labels, empty until the first arrive.
class MenuTextsState {
 public:
  // Labels equal to those held leave the held ones in place.
  void store(MenuTexts texts) {
    std::lock_guard lock(mutex_);
    if (texts_ && *texts_ == texts) return;
    texts_ = std::move(texts);
  }
  std::optional<MenuTexts> get() const {
    std::lock_guard lock(mutex_);
    return texts_;
  }

 private:
  mutable std::mutex mutex_;
  std::optional<MenuTexts> texts_;
};

}  // namespace dravo::shell
