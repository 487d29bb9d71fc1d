#include "shell/windows/close_flow.hpp"

#include "shell/session/labels.hpp"

namespace dravo::shell {

std::string audience_label(std::string_view document_label) {
  if (document_label == "main") return "audience";
  return "audience-" + std::string(document_label);
}

bool CloseFlow::close_requested(const std::string& label) {
  auto session = docs_.find_session(label);
  if (!session || !session->close_guard()) return true;
  layer_.emit(label, kCloseRequestedEvent);
  return false;
}

void CloseFlow::window_destroyed(const std::string& label) {
  QuitStep step = forget_(label);
  if (!std::holds_alternative<QuitNothing>(step)) continue_quit(std::move(step));
  if (is_document_window_label(label)) {
    std::string audience = audience_label(label);
    if (layer_.window_exists(audience)) layer_.request_close(audience);
  }
}

void CloseFlow::quit_all_windows() {
  std::vector<QuitRecord> records;
  for (auto& label : windows_.document_windows()) {
    auto session = docs_.find_session(label);
    records.push_back(QuitRecord{std::move(label), session && session->close_guard()});
  }
  QuitStart start = docs_.begin_quit(records);
  for (const auto& label : start.close_now) layer_.destroy_window(label);
  continue_quit(std::move(start.first));
}

void CloseFlow::continue_quit(QuitStep step) {
  // A label whose window has vanished counts as destroyed; each round takes
  // one label off the queue, so this ends.
  for (;;) {
    if (std::holds_alternative<QuitNothing>(step)) return;
    if (std::holds_alternative<QuitDone>(step)) return layer_.exit_program();
    std::string label = std::get<QuitAsk>(step).label;
    if (layer_.window_exists(label)) {
      layer_.bring_to_front(label);
      layer_.emit(label, kCloseRequestedEvent);
      return;
    }
    step = forget_(label);
  }
}

void CloseFlow::menu_event(std::string_view item) {
  if (item == kQuitMenuItem) return quit_all_windows();
  if (item == kNewWindowMenuItem) {
    if (docs_.quitting()) return;
    (void)windows_.open_document_window({});
  }
}

}  // namespace dravo::shell
