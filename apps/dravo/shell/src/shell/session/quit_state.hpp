#pragma once
// The state of a quit: the guarded document windows still to be asked, the
// one being asked, and whether a quit is going on. Its transitions run under
// the window registry's mutex (Docs); the record itself takes no lock.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dravo::shell {

// One document window at the start of a quit: its label and whether its
// page holds a close guard.
struct QuitRecord {
  std::string label;
  bool guarded = false;
};

// What to do after a transition: nothing; no window is left to ask (the
// program ends); or ask this window next.
struct QuitNothing {
  friend bool operator==(QuitNothing, QuitNothing) = default;
};
struct QuitDone {
  friend bool operator==(QuitDone, QuitDone) = default;
};
struct QuitAsk {
  std::string label;
  friend bool operator==(const QuitAsk&, const QuitAsk&) = default;
};
using QuitStep = std::variant<QuitNothing, QuitDone, QuitAsk>;

struct QuitStart {
  // Unguarded windows, destroyed at once without asking their pages.
  std::vector<std::string> close_now;
  // QuitDone or QuitAsk.
  QuitStep first;
};

class QuitState {
 public:
  // Starts over: the guarded labels in record order, the focused one (the
  // most recently focused window) first.
  QuitStart begin(const std::vector<QuitRecord>& records, const std::optional<std::string>& focused);
  // A document window went away.
  QuitStep window_gone(std::string_view label);
  // The page of `label` kept its window: ends the quit when that window is
  // the one being asked, else changes nothing.
  void cancel(std::string_view label);

  bool quitting() const { return quitting_; }
  const std::optional<std::string>& current() const { return current_; }
  const std::deque<std::string>& queue() const { return queue_; }

 private:
  QuitStep next();
  std::deque<std::string> queue_;
  std::optional<std::string> current_;
  bool quitting_ = false;
};

}  // namespace dravo::shell
