// bench-shell-connector COMMAND CA_FILE DATA_DIR < ARGS.json: one connector
// command through the shell's command handler, as a window's page calls it
// (the arguments' text in, held by the caller as the window layer holds the
// page's message, the answer's text out on standard output; a rejection on
// standard error and status 1). For bench_connector, beside the tool.
#include <cstdio>
#include <memory>
#include <optional>

#include "appcommon/connectors/connector_state.hpp"
#include "base/allocator.hpp"
#include "io.hpp"
#include "shell/command/handler.hpp"
#include "shell/command/test_main.hpp"

int main(int argc, char** argv) {
  using namespace dravo;
  tune_allocator();
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench-shell-connector COMMAND CA_FILE DATA_DIR < ARGS.json\n");
    return 2;
  }
  tool::WholeInput input;
  if (!input.read(0)) {
    std::fprintf(stderr, "bench-shell-connector: out of memory while reading the arguments\n");
    return 1;
  }
  shell::testing::TestMain main_thread;
  shell::BlockingPool blocking(2);
  shell::TaskPool tasks(2);
  shell::Docs docs;
  auto state = std::make_shared<connectors::ConnectorState>(argv[3], nullptr, argv[2]);
  shell::CommandHandler handler(shell::ShellServices{main_thread, tasks, blocking, docs, state, true});
  std::optional<shell::Answer> answer;
  handler.invoke("main", argv[1], input.text(), [&](shell::Answer a) { answer = std::move(a); });
  if (!main_thread.pump_until([&] { return answer.has_value(); })) {
    std::fprintf(stderr, "bench-shell-connector: no answer within a minute\n");
    return 1;
  }
  if (!answer->ok) {
    std::fprintf(stderr, "%s\n", answer->json.c_str());
    return 1;
  }
  tool::write_stdout(answer->json);
  tool::write_stdout("\n");
  return 0;
}
