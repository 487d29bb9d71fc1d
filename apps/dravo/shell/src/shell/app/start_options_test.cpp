/*
 * Pins down argument parsing, the session bus probe and the wording of start failures. Arguments
 * and environments are built in memory, so the results do not depend on how the test program
 * itself was started. The failure texts are compared whole, together with their exit statuses, so
 * rewording a message means changing it here too.
 */
#include "shell/app/start_options.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;

TEST(StartOptions, SwitchesAreNeverDocuments) {
  // The empty argument and the unknown "-x" must vanish without an error, and "answers" must go to
  // its switch rather than join the documents.
  std::vector<std::string> args{"--smoke", "a.pptx", "",       "-x",    "--command-mode", "--dialog-answers",
                                "answers", "b.pptx", "--automation"};
  StartOptions o = read_start_options(args);
  EXPECT_TRUE(o.smoke);
  EXPECT_TRUE(o.command_mode);
  EXPECT_TRUE(o.automation);
  EXPECT_EQ(o.dialog_answers, fs::path("answers"));
  EXPECT_EQ(o.documents, (std::vector<std::string>{"a.pptx", "b.pptx"}));
  EXPECT_FALSE(o.error);
}

TEST(StartOptions, SmokeMustMatchExactly) {
  // The first three are dropped as unknown switches, while "smoke" without dashes becomes a
  // document.
  for (const char* a : {"--Smoke", "--smoke=1", "-smoke", "smoke"}) {
    std::vector<std::string> args{a};
    EXPECT_FALSE(read_start_options(args).smoke) << a;
  }
}

TEST(StartOptions, DialogAnswersNeedAFile) {
  std::vector<std::string> args{"--command-mode", "--dialog-answers"};
  EXPECT_EQ(read_start_options(args).error, "--dialog-answers needs a file");
}

TEST(StartOptions, SessionBus) {
  // Builds a fake environment lookup. The inner lambda holds its own copy of the map, so it stays
  // valid after this call returns.
  auto env = [](std::map<std::string, std::string> vars) {
    return [vars](std::string_view name) -> std::optional<std::string> {
      auto it = vars.find(std::string(name));
      return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  };
  EXPECT_TRUE(session_bus_available(env({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/x"}})));
  // An empty address counts as unset, and with no runtime directory to fall back on the answer is
  // false.
  EXPECT_FALSE(session_bus_available(env({{"DBUS_SESSION_BUS_ADDRESS", ""}})));
  EXPECT_FALSE(session_bus_available(env({{"XDG_RUNTIME_DIR", "/nonexistent-runtime"}})));
  EXPECT_FALSE(session_bus_available(env({})));
}

TEST(StartOptions, StartFailuresSayWhatFailed) {
  using Kind = app::ContextThreadError::Kind;
  EXPECT_EQ(context_start_failure({Kind::build, "the embedded assets have no \"/index.html\""}),
            (StartFailure{"corvane-dravo: building the generated application context failed: "
                          "the embedded assets have no \"/index.html\"",
                          101}));
  EXPECT_EQ(context_start_failure({Kind::thread, "Resource temporarily unavailable"}),
            (StartFailure{"corvane-dravo: unable to create thread with 8MiB stack: Resource temporarily unavailable", 1}));
  EXPECT_EQ(application_start_failure("no data directory"),
            (StartFailure{"corvane-dravo: error while building Corvane Dravo: no data directory", 1}));
}

}  // namespace
}  // namespace dravo::shell
