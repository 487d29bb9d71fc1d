/*
 * Asks guarded windows one at a time during a quit: begin fills the queue, next moves its front
 * into current_, and window_gone goes on once that window is gone.
 */
#include "shell/session/quit_state.hpp"

#include <algorithm>

namespace dravo::shell {

QuitStart QuitState::begin(const std::vector<QuitRecord>& records, const std::optional<std::string>& focused) {
  quitting_ = true;
  current_.reset();
  QuitStart start;
  std::deque<std::string> guarded;
  for (const auto& r : records) {
    if (r.guarded)
      guarded.push_back(r.label);
    else
      start.close_now.push_back(r.label);
  }
  if (focused) {
    auto it = std::find(guarded.begin(), guarded.end(), *focused);
    if (it != guarded.end()) {
      // The label is moved out before the erase, which invalidates the iterator.
      std::string label = std::move(*it);
      guarded.erase(it);
      guarded.push_front(std::move(label));
    }
  }
  queue_ = std::move(guarded);
  start.first = next();
  return start;
}

QuitStep QuitState::next() {
  if (queue_.empty()) return QuitDone{};
  std::string label = std::move(queue_.front());
  queue_.pop_front();
  current_ = label;
  return QuitAsk{std::move(label)};
}

QuitStep QuitState::window_gone(std::string_view label) {
  if (!quitting_) return QuitNothing{};
  std::erase(queue_, label);
  // With nothing being asked, as when begin found no guarded window, a closing window gets
  // QuitDone again.
  if (!current_ || *current_ == label) return next();
  return QuitNothing{};
}

void QuitState::cancel(std::string_view label) {
  if (current_ && *current_ != label) return;
  queue_.clear();
  current_.reset();
  quitting_ = false;
}

}  // namespace dravo::shell
