/*
 * Reads calls one per line on a reader thread and runs them as jobs on the thread that called
 * run_command_mode, which serves as the main thread here. Each job numbers its line, parses it and
 * hands it to the command handler; the reply comes back with that number and is held until all
 * earlier replies are written. The run ends once the input is used up and as many replies are out
 * as lines were counted. A failed setup ends it with status 2 before any input is read.
 */
#include "shell/app/command_mode.hpp"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <istream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include "shell/app/data_directory.hpp"
#include "shell/app/file_dialogs.hpp"
#include "shell/command/handler.hpp"
#include "appcommon/connectors/secrets.hpp"
#include "json/json.hpp"

namespace dravo::shell {

namespace {

// A call line longer than this is answered with an error and skipped.
constexpr std::size_t kMaxLine = std::size_t{1} << 30;

// Jobs come out in the order they were posted. run_command_mode relies on this for its line
// numbers and for knowing that the end of input comes last.
class LoopThread final : public MainThread {
 public:
  void post(Job job) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  // Blocks until there is a job. The job is returned, not run here, so it executes without the
  // lock and may itself post further jobs.
  Job take() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [&] { return !jobs_.empty(); });
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    return job;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
};

struct Line {
  std::string text;
  bool too_long = false;
};

// One line without its end; none at the end of the input.
std::optional<Line> read_line(std::istream& in) {
  Line line;
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (;;) {
    int c = buf->sbumpc();
    // A last line without a line end still counts, while "a\n" gives one line and not a second,
    // empty one.
    if (c == std::char_traits<char>::eof()) return any ? std::optional<Line>(std::move(line)) : std::nullopt;
    any = true;
    if (c == '\n') break;
    // The rest of an overlong line is read and dropped, so the next call starts at its proper
    // place.
    if (line.text.size() >= kMaxLine) {
      line.too_long = true;
      continue;
    }
    line.text.push_back(static_cast<char>(c));
  }
  if (line.too_long) line.text.clear();
  if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
  return line;
}

std::string number_text(std::size_t n) {
  char digits[24];
  // to_chars writes no terminator, so the string is built from the range; 24 characters are enough
  // for the 20 digits of a 64-bit number.
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return std::string(digits, end);
}

// The payload goes in unescaped, so it must already be JSON text; plain messages pass through
// json_text first.
std::string reply_line(const Answer& a) { return (a.ok ? "{\"ok\":" : "{\"err\":") + a.json + "}"; }

struct Call {
  std::string label;
  std::string command;
  std::string args;
};

// Missing or null "args" become "{}", so {"label":"main","command":"ping"} is a full call. The
// label is checked before the command, and other keys are ignored.
std::expected<Call, std::string> read_call(std::string_view text) {
  auto parsed = json::parse_json(text);
  if (!parsed) return std::unexpected("the line is not JSON: " + parsed.error().text());
  if (!parsed->is_object()) return std::unexpected(std::string("the line is not a JSON object"));
  const json::JsonValue* label = parsed->find("label");
  const json::JsonValue* command = parsed->find("command");
  const json::JsonValue* args = parsed->find("args");
  if (!label || !label->is_string()) return std::unexpected(std::string("the call has no \"label\" string"));
  if (!command || !command->is_string()) return std::unexpected(std::string("the call has no \"command\" string"));
  if (args && !args->is_object() && !args->is_null())
    return std::unexpected(std::string("the call's \"args\" is not an object"));
  return Call{label->as_string(), command->as_string(),
              args && args->is_object() ? json::to_json(*args) : std::string("{}")};
}

}  // namespace

int run_command_mode(std::istream& in, std::ostream& out, std::ostream& err, const CommandModeOptions& options) {
  std::shared_ptr<FileDialogs> dialogs;
  if (options.dialog_answers) {
    auto scripted = ScriptedDialogs::from_file(*options.dialog_answers);
    if (!scripted) {
      err << "corvane-dravo: " << scripted.error() << "\n";
      return 2;
    }
    dialogs = std::make_shared<ScriptedDialogs>(std::move(*scripted));
  }
  auto data_dir = resolve_data_directory(process_environment(), std::filesystem::temp_directory_path());
  if (!data_dir) {
    err << "corvane-dravo: " << data_dir.error() << "\n";
    return 2;
  }

  LoopThread loop;
  Docs docs;
  docs.mark_ready();
  // No windows: a file goes to the calling window when it is blank, and
  // nowhere otherwise. Declared before the pools, whose last jobs may use
  // it; made once they exist.
  std::optional<DocumentWindows> windows;
  // Declared after the loop and the record they use, so they end first;
  // their destructors finish the jobs already queued.
  BlockingPool blocking(16);
  // hardware_concurrency may answer 0 when the count is unknown; the clamp turns that into 2
  // threads, and 16 cores into 8.
  TaskPool tasks(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 8));
  windows.emplace(docs, nullptr, loop, tasks);
  auto connector_state =
      std::make_shared<connectors::ConnectorState>(*data_dir, std::make_shared<connectors::CredentialSecretStore>());
  CommandHandler handler(ShellServices{loop, tasks, blocking, docs, connector_state, true, nullptr, &*windows, dialogs});
  handler.set_session_store(std::make_shared<session::SessionStore>(*data_dir));

  // Replies go out in the order of the calls.
  std::map<std::size_t, std::string> waiting;
  std::size_t next_out = 0;
  std::size_t lines = 0;
  bool input_done = false;
  // If reply 1 arrives before reply 0, it stays in the map; when reply 0 comes, both are written
  // and next_out becomes 2. Every line must be answered exactly once, or the replies after it
  // would wait forever.
  auto answer = [&](std::size_t seq, std::string line) {
    waiting.emplace(seq, std::move(line));
    while (!waiting.empty() && waiting.begin()->first == next_out) {
      out << waiting.begin()->second << '\n';
      waiting.erase(waiting.begin());
      ++next_out;
    }
    out.flush();
  };

  // Reading blocks, so it has its own thread; the loop can go on running jobs and writing replies
  // while the input is idle.
  std::thread reader([&] {
    while (auto line = read_line(in)) {
      auto shared = std::make_shared<Line>(std::move(*line));
      loop.post([&, shared] {
        std::size_t seq = lines++;
        if (shared->too_long)
          return answer(seq, reply_line({false, json_text("line " + number_text(seq + 1) + " is too long")}));
        auto call = read_call(shared->text);
        // Frees the line's memory, which clear() would keep; the parsed call holds its own copies.
        std::string().swap(shared->text);
        if (!call) return answer(seq, reply_line({false, json_text("line " + number_text(seq + 1) + ": " + call.error())}));
        handler.invoke(call->label, call->command, call->args,
                       [&answer, seq](Answer a) { answer(seq, reply_line(a)); });
      });
    }
    // Queued behind the job of every line, so the line count is final when this runs.
    loop.post([&] { input_done = true; });
  });

  while (!input_done || next_out < lines) loop.take()();
  reader.join();
  return 0;
}

}  // namespace dravo::shell
