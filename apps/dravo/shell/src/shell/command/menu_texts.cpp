#include "shell/command/menu_texts.hpp"

#include "json/compile.hpp"
#include "json/declare.hpp"
#include "json/json.hpp"

namespace dravo::shell {

constexpr auto json_declaration(json::For<MenuTexts>) {
  using json::field;
  return json::record<MenuTexts>("MenuTexts",
      field("about", &MenuTexts::about).defaulted_with([] { return std::string("About {app}"); }),
      field("services", &MenuTexts::services).defaulted_with([] { return std::string("Services"); }),
      field("hide", &MenuTexts::hide).defaulted_with([] { return std::string("Hide {app}"); }),
      field("hideOthers", &MenuTexts::hide_others).defaulted_with([] { return std::string("Hide Others"); }),
      field("showAll", &MenuTexts::show_all).defaulted_with([] { return std::string("Show All"); }),
      field("quit", &MenuTexts::quit).defaulted_with([] { return std::string("Quit {app}"); }),
      field("file", &MenuTexts::file).defaulted_with([] { return std::string("File"); }),
      field("newWindow", &MenuTexts::new_window).defaulted_with([] { return std::string("New"); }),
      field("closeWindow", &MenuTexts::close_window).defaulted_with([] { return std::string("Close Window"); }),
      field("edit", &MenuTexts::edit).defaulted_with([] { return std::string("Edit"); }),
      field("undo", &MenuTexts::undo).defaulted_with([] { return std::string("Undo"); }),
      field("redo", &MenuTexts::redo).defaulted_with([] { return std::string("Redo"); }),
      field("cut", &MenuTexts::cut).defaulted_with([] { return std::string("Cut"); }),
      field("copy", &MenuTexts::copy).defaulted_with([] { return std::string("Copy"); }),
      field("paste", &MenuTexts::paste).defaulted_with([] { return std::string("Paste"); }),
      field("selectAll", &MenuTexts::select_all).defaulted_with([] { return std::string("Select All"); }),
      field("view", &MenuTexts::view).defaulted_with([] { return std::string("View"); }),
      field("fullscreen", &MenuTexts::fullscreen).defaulted_with([] { return std::string("Enter Full Screen"); }),
      field("window", &MenuTexts::window).defaulted_with([] { return std::string("Window"); }),
      field("minimize", &MenuTexts::minimize).defaulted_with([] { return std::string("Minimize"); }),
      field("zoom", &MenuTexts::zoom).defaulted_with([] { return std::string("Zoom"); }),
      field("bringAllToFront", &MenuTexts::bring_all_to_front).defaulted_with([] { return std::string("Bring All to Front"); }));
}

std::expected<MenuTexts, std::string> read_menu_texts(const json::JsonValue& value) {
  auto read = json::read_json_tree<MenuTexts>(value);
  if (!read) return std::unexpected(read.error().text());
  return std::move(*read);
}

std::string write_menu_texts_json(const MenuTexts& texts) { return json::to_json(texts); }

}  // namespace dravo::shell
