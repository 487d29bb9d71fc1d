#include "shell/command/handler.hpp"

#include <memory>
#include <new>
#include <optional>

#include "shell/command/call.hpp"
#include "shell/command/command_table.hpp"
#include "appcommon/connectors/command_table.hpp"
#include "json/json.hpp"
#include "json/text_reader.hpp"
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

bool needs_met(const ShellServices& s, Needs needs) {
  switch (needs) {
    case Needs::nothing: return true;
    case Needs::session_store: return s.session_store != nullptr;
    case Needs::connectors: return s.connectors != nullptr;
  }
  return false;
}

// Whether the text is one JSON object, as parsing it into a tree would
// find, without building the tree.
bool is_object_text(std::string_view text) {
  json::TextReader r(text);
  r.set_reading_as_tree(true);
  return r.peek_ws() == '{' && r.skip_value() && r.finish();
}

// A session command's reply, answered now.
void answer_session(const CommandCall& c, session::CommandReply reply) {
  c.call.answer_now(reply ? Answer{true, std::move(*reply)} : rejected(reply.error()));
}

}  // namespace

void CommandHandler::invoke(const std::string& label, std::string_view command, std::string_view args_json,
                            Respond respond) {
  const CommandRow* row = find_command(command);
  if (!row) return respond(rejected("command " + std::string(command) + " not found"));
  if (!grant_allows(row->grant, label))
    return respond(rejected("command " + std::string(command) + " is not allowed in window " + label));
  // The arguments may carry a whole package (a "dispatch" of "openPptx"):
  // memory running out on them is the caller's file being too large.
  std::optional<decltype(json::parse_json(args_json))> parsed;
  try {
    if (row->reads_text && is_object_text(args_json))
      parsed.emplace(json::JsonValue::object());
    else
      parsed.emplace(json::parse_json(args_json));
  } catch (const std::bad_alloc&) {
    return respond(rejected("command " + std::string(command) + ": file too large"));
  }
  auto& args = *parsed;
  if (!args || !args->is_object())
    return respond(rejected("command " + std::string(command) + ": the arguments are not a JSON object" +
                            (args ? std::string() : ": " + args.error().text())));
  if (s_.headless && row->needs_window)
    return respond(rejected(std::string(command) + ": no window in command mode"));
  if (!needs_met(s_, row->needs))
    return respond(rejected(std::string(command) + ": the data directory is not ready"));
  CommandCall call{s_,      state_,    *row,
                   label,   command,   args_json,
                   Call{&s_.main, std::make_shared<Respond>(std::move(respond))}};
  row->run(call, *args);
}

void ping_command(CommandCall& c, NoArgs&) { c.call.answer_now(Answer{true, json_text(kPingAnswer)}); }

std::shared_ptr<SerialQueue> request_queue(const CommandCall& c) {
  auto& queue = c.state.request_queues[c.label];
  if (!queue) queue = SerialQueue::make(c.s.tasks);
  return queue;
}

void dispatch_command(CommandCall& c, DispatchArgs& a) {
  auto session = c.s.docs.session_for_label(c.label);
  auto queue = request_queue(c);
  MainThread& main = c.s.main;
  auto shared_respond = c.call.respond;
  queue->submit([session = std::move(session), request = std::move(a.request), shared_respond, &main]() mutable {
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

void set_close_guard_command(CommandCall& c, CloseGuardArgs& a) {
  c.s.docs.session_for_label(c.label)->set_close_guard(a.on);
  c.call.answer_now(Answer{true, "null"});
}

void close_cancelled_command(CommandCall& c, NoArgs&) {
  c.s.docs.cancel_quit(c.label);
  c.call.answer_now(Answer{true, "null"});
}

void menu_texts_command(CommandCall& c, MenuTextsArgs& a) {
  c.state.menu_texts.store(std::move(a.texts));
  c.call.answer_now(Answer{true, "null"});
}

void start_frame_drawn_command(CommandCall& c, LookArgs& a) {
  if (!c.s.output) return c.call.answer_now(Answer{true, "false"});
  const Call call = c.call;
  c.s.output->start_frame_drawn(c.label, a.look, [call](bool kept) { call.ok(kept ? "true" : "false"); });
}

void start_picture_look_command(CommandCall& c, LookArgs& a) {
  const bool matches = c.s.output && c.s.output->start_picture_matches(c.label, a.look);
  c.call.answer_now(Answer{true, matches ? "true" : "false"});
}

void start_failed_command(CommandCall& c, NoArgs&) {
  if (c.s.output) c.s.output->start_failed(c.label);
  c.call.answer_now(Answer{true, "null"});
}

void smoke_report_command(CommandCall& c, SmokeReportArgs& a) {
  if (!c.s.self_test || !c.s.self_test->enabled()) return c.call.answer_now(Answer{true, "null"});
  // The checks end the process: this call is never answered.
  c.s.self_test->checks(c.label, std::move(a.report), c.call.respond);
}

void recent_list_command(CommandCall& c, NoArgs&) {
  answer_session(c, session::recent_list_command(*c.s.session_store));
}

void recent_clear_command(CommandCall& c, NoArgs&) {
  answer_session(c, session::recent_clear_command(*c.s.session_store));
}

void recovery_list_command(CommandCall& c, NoArgs&) {
  const std::vector<std::string> held = c.s.docs.recovery_ids(c.label);
  answer_session(c, session::recovery_list_command(*c.s.session_store, held));
}

void recovery_get_command(CommandCall& c, IdArgs& a) {
  answer_session(c, session::recovery_get_command(*c.s.session_store, a.id));
}

void recovery_put_command(CommandCall& c, EntryArgs& a) {
  // The holder first: the registry's lock and the store's are never held
  // together.
  c.s.docs.register_recovery(a.entry.id, c.label);
  answer_session(c, session::recovery_put_command(*c.s.session_store, a.entry));
}

void recovery_remove_command(CommandCall& c, IdArgs& a) {
  answer_session(c, session::recovery_remove_command(*c.s.session_store, a.id));
}

void connector_command(CommandCall& c, ConnectorArgs&) {
  // Read here, while the page's text is there: a save's bytes are decoded
  // from it once, and only what the command needs goes on to the task.
  using Read = decltype(connectors::read_connector_call(c.command, c.args_json));
  std::shared_ptr<Read> read;
  try {
    read = std::make_shared<Read>(connectors::read_connector_call(c.command, c.args_json));
  } catch (const std::bad_alloc&) {
    return c.refuse("command " + std::string(c.command) + ": file too large");
  }
  auto state = c.s.connectors;
  MainThread& main = c.s.main;
  auto shared_respond = c.call.respond;
  Job job = [state, label = c.label, read, shared_respond, &main]() mutable {
    auto result = *read ? connectors::run_connector_call(*state, label, **read)
                        : std::expected<std::string, connectors::CommandFailure>(std::unexpected(read->error()));
    read.reset();  // a save's bytes are not kept while the answer waits
    auto answer = std::make_shared<Answer>(result ? Answer{true, std::move(*result)}
                                                  : Answer{false, std::move(result.error().json)});
    main.post([shared_respond, answer] { (*shared_respond)(std::move(*answer)); });
  };
  if (c.row.runs == Runs::task_pool) {
    // The task's blocking step: the secret service, on the blocking pool.
    BlockingPool& pool = c.s.blocking;
    c.s.tasks.submit([&pool, job = std::move(job)]() mutable { pool.submit(std::move(job)); });
  } else {
    c.s.tasks.submit(std::move(job));
  }
}

QuitStep CommandHandler::window_destroyed(std::string_view label) {
  state_.request_queues.erase(std::string(label));
  QuitStep step = s_.docs.window_destroyed(label);
  // The secrets its connections carried go with the window.
  if (s_.connectors) s_.connectors->session_secrets.drop_window(label);
  return step;
}

std::optional<MenuTexts> CommandHandler::menu_texts() const { return state_.menu_texts.get(); }

}  // namespace dravo::shell
