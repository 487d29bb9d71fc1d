#pragma once
// A command call answered once, on the main thread, from any thread; what a
// command's body is given; and the hand-off of a call's blocking step to the
// blocking pool.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shell/command/answer.hpp"
#include "shell/command/command_table.hpp"
#include "shell/command/handler.hpp"
#include "shell/command/shell_error.hpp"

namespace dravo::shell {

struct Call {
  MainThread* main;
  std::shared_ptr<Respond> respond;

  void answer(Answer a) const {
    main->post([r = respond, a = std::move(a)]() mutable { (*r)(std::move(a)); });
  }
  void ok(std::string json) const { answer(Answer{true, std::move(json)}); }
  void fail(const ShellError& e) const { fail_text(e.text()); }
  void fail_text(std::string_view text) const { answer(Answer{false, json_text(text)}); }
  // On the main thread, before the command returns.
  void answer_now(Answer a) const { (*respond)(std::move(a)); }
  void fail_now(std::string_view text) const { answer_now(Answer{false, json_text(text)}); }
};

// One call of an application command, as its row's body gets it (with the
// row's argument record beside it).
struct CommandCall {
  const ShellServices& s;
  HandlerState& state;
  const CommandRow& row;
  const std::string& label;
  std::string_view command;
  // The arguments as the page sent them.
  std::string_view args_json;
  Call call;

  // A failure found before the body runs: answered at once by a command of
  // the main thread, as the body would answer by any other.
  void refuse(std::string_view text) const {
    if (row.runs == Runs::main) return call.fail_now(text);
    call.fail_text(text);
  }
};

// Runs `step` on the blocking pool from a task; a step that stops with a
// fault answers the call through `fault` with the fault's text.
inline void blocking_step(const ShellServices& s, const Call& call, std::function<void()> step,
                          void (*fault)(const Call&, std::string_view)) {
  BlockingPool* pool = &s.blocking;
  s.tasks.submit([pool, call, fault, step = std::move(step)] {
    pool->submit([call, fault, step] {
      try {
        step();
      } catch (const std::exception& e) {
        fault(call, e.what());
      } catch (...) {
        fault(call, "the step stopped with a fault");
      }
    });
  });
}

}  // namespace dravo::shell
