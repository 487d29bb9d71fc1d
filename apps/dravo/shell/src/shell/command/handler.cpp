#include "shell/command/handler.hpp"

#include <memory>
#include <new>
#include <optional>

#include "shell/command/args.hpp"
#include "shell/command/command_table.hpp"
#include "shell/command/file_commands.hpp"
#include "shell/command/print_commands.hpp"
#include "appcommon/connectors/command_table.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"
#include "appcommon/session/commands.hpp"

namespace dravo::shell {

std::string json_text(std::string_view text) {
  std::string out;
  json::append_string(out, text);
  return out;
}

namespace {

Answer rejected(std::string_view text) { return Answer{false, json_text(text)}; }

}  // namespace

void CommandHandler::invoke(const std::string& label, std::string_view command, std::string_view args_json,
                            Respond respond) {
  const CommandInfo* info = find_command(command);
  if (!info) return respond(rejected("command " + std::string(command) + " not found"));
  if (!window_may_call(label, command))
    return respond(rejected("command " + std::string(command) + " is not allowed in window " + label));
  // The arguments may carry a whole package (a "dispatch" of "openPptx"):
  // memory running out on them is the caller's file being too large.
  std::optional<decltype(json::parse_json(args_json))> parsed;
  try {
    parsed.emplace(json::parse_json(args_json));
  } catch (const std::bad_alloc&) {
    return respond(rejected("command " + std::string(command) + ": file too large"));
  }
  auto& args = *parsed;
  if (!args || !args->is_object())
    return respond(rejected("command " + std::string(command) + ": the arguments are not a JSON object" +
                            (args ? std::string() : ": " + args.error().text())));
  CommandArgs a(command, *args);

  if (command == "ping") return respond(Answer{true, json_text(kPingAnswer)});
  if (command == "dispatch") {
    auto request = a.take_text("request");
    if (!request) return respond(rejected(request.error()));
    return dispatch(label, std::move(*request), std::move(respond));
  }
  if (s_.headless && info->needs_window)
    return respond(rejected(std::string(command) + ": no window in command mode"));
  if (command == "set_close_guard") {
    auto on = a.boolean("on");
    if (!on) return respond(rejected(on.error()));
    s_.docs.session_for_label(label)->set_close_guard(*on);
    return respond(Answer{true, "null"});
  }
  if (command == "close_cancelled") {
    s_.docs.cancel_quit(label);
    return respond(Answer{true, "null"});
  }
  if (command == "menu_texts") {
    const json::JsonValue* given = args->find("texts");
    if (!given) return respond(rejected("command menu_texts missing required key texts"));
    auto texts = read_menu_texts(*given);
    if (!texts) return respond(rejected(a.invalid("texts", texts.error())));
    menu_texts_.store(std::move(*texts));
    return respond(Answer{true, "null"});
  }
  if (command == "smoke_report") {
    const json::JsonValue* given = args->find("report");
    if (!given) return respond(rejected("command smoke_report missing required key report"));
    auto report = read_smoke_report(*given);
    if (!report) return respond(rejected(a.invalid("report", report.error())));
    if (!s_.self_test || !s_.self_test->enabled()) return respond(Answer{true, "null"});
    // The checks end the process: this call is never answered.
    s_.self_test->checks(label, std::move(*report), std::make_shared<Respond>(std::move(respond)));
    return;
  }
  if (command.starts_with("connector_")) {
    if (!s_.connectors) return respond(rejected(std::string(command) + ": the data directory is not ready"));
    return connector(label, command, std::string(args_json), info->runs == Runs::task_pool, std::move(respond));
  }
  if (command == "recent_list" || command == "recent_clear" || command.starts_with("recovery_")) {
    if (!s_.session_store) return respond(rejected(std::string(command) + ": the data directory is not ready"));
    Docs& docs = s_.docs;
    const session::RecoveryHolders holders{
        [&docs](const std::string& id, const std::string& owner) { docs.register_recovery(id, owner); },
        [&docs](const std::string& caller) { return docs.recovery_ids(caller); }};
    if (auto reply = session::run_session_command(command, *s_.session_store, holders, label, *args))
      return respond(*reply ? Answer{true, std::move(**reply)} : rejected(reply->error()));
  }
  if (run_file_command(s_, label, command, *args, respond)) return;
  if (run_print_command(s_, label, command, *args, respond)) return;
  // Every command of the table has its body above.
  respond(rejected("command " + std::string(command) + " not found"));
}

void CommandHandler::dispatch(const std::string& label, std::string request, Respond respond) {
  auto session = s_.docs.session_for_label(label);
  auto& queue = request_queues_[label];
  if (!queue) queue = SerialQueue::make(s_.tasks);
  MainThread& main = s_.main;
  auto shared_respond = std::make_shared<Respond>(std::move(respond));
  queue->submit([session = std::move(session), request = std::move(request), shared_respond, &main]() mutable {
    std::shared_ptr<Answer> answer;
    try {
      std::string reply = session->run_request(request);
      std::string().swap(request);
      answer = std::make_shared<Answer>(Answer{true, json_text(reply)});
    } catch (const std::bad_alloc&) {
      // The core answers its own failures; this is the reply's text not
      // fitting in memory. The document is as it was before the request.
      std::string().swap(request);
      answer = std::make_shared<Answer>(
          Answer{true, json_text(R"({"err":{"code":"invalid_file","message":"file too large"}})")});
    }
    main.post([shared_respond, answer] { (*shared_respond)(std::move(*answer)); });
  });
}

void CommandHandler::connector(const std::string& label, std::string_view command, std::string args_json,
                               bool blocking, Respond respond) {
  auto state = s_.connectors;
  MainThread& main = s_.main;
  auto shared_respond = std::make_shared<Respond>(std::move(respond));
  Job job = [state, label, name = std::string(command), args = std::move(args_json), shared_respond, &main] {
    auto result = connectors::invoke_connector_command(*state, label, name, args);
    auto answer = std::make_shared<Answer>(result ? Answer{true, std::move(*result)}
                                                  : Answer{false, std::move(result.error().json)});
    main.post([shared_respond, answer] { (*shared_respond)(std::move(*answer)); });
  };
  if (blocking) {
    // The task's blocking step: the secret service, on the blocking pool.
    BlockingPool& pool = s_.blocking;
    s_.tasks.submit([&pool, job = std::move(job)]() mutable { pool.submit(std::move(job)); });
  } else {
    s_.tasks.submit(std::move(job));
  }
}

QuitStep CommandHandler::window_destroyed(std::string_view label) {
  request_queues_.erase(std::string(label));
  QuitStep step = s_.docs.window_destroyed(label);
  // The secrets its connections carried go with the window.
  if (s_.connectors) s_.connectors->session_secrets.drop_window(label);
  return step;
}

std::optional<MenuTexts> CommandHandler::menu_texts() const { return menu_texts_.get(); }

}  // namespace dravo::shell
