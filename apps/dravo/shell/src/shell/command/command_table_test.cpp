#include "shell/command/command_table.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace dravo::shell {
namespace {

TEST(CommandTable, FortyFiveDistinctNamesWithEighteenOnTheMainThread) {
  std::set<std::string_view> names;
  int on_main = 0;
  for (const auto& c : command_table()) {
    names.insert(c.name);
    if (c.runs == Runs::main) ++on_main;
    EXPECT_EQ(find_command(c.name), &c) << c.name;
  }
  EXPECT_EQ(names.size(), 45u);
  EXPECT_EQ(command_table().size(), 45u);
  EXPECT_EQ(on_main, 18);
}

// The page calls the shell's commands by the names its ShellCommands
// interface lists: the same names as the table, no more and no fewer.
TEST(CommandTable, ThePageKnowsEveryCommandByItsName) {
  const std::string path = DRAVO_SOURCE_DIR "/apps/dravo/ui/src/platform/native/shell_commands.ts";
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::stringstream text;
  text << in.rdbuf();
  const std::string ts = text.str();
  const std::string head = "export interface ShellCommands {\n";
  const std::size_t start = ts.find(head);
  ASSERT_NE(start, std::string::npos) << "no ShellCommands interface in " << path;
  const std::size_t end = ts.find("\n}\n", start);
  ASSERT_NE(end, std::string::npos);
  std::set<std::string> page;
  std::istringstream lines(ts.substr(start + head.size(), end - start - head.size()));
  for (std::string line; std::getline(lines, line);) {
    const std::string key = "  readonly ";
    if (!line.starts_with(key)) continue;
    const std::size_t colon = line.find(':', key.size());
    ASSERT_NE(colon, std::string::npos) << line;
    page.insert(line.substr(key.size(), colon - key.size()));
  }
  std::set<std::string> table;
  for (const auto& c : command_table()) table.insert(std::string(c.name));
  EXPECT_EQ(page, table);
}

TEST(CommandTable, NamesCompareExactly) {
  for (const char* name : {"Ping", "ping ", " ping", "PING", "pin", "dispatchx", "", "connector_secret_get_"})
    EXPECT_EQ(find_command(name), nullptr) << '"' << name << '"';
}

TEST(CommandTable, GrantsByWindowLabel) {
  struct Case {
    const char* label;
    const char* name;
    bool allowed;
  };
  const Case cases[] = {
      {"main", "dispatch", true},
      {"doc-7", "connector_secret_get", true},
      {"main", "plugin:window|create", true},
      {"audience", "dispatch", false},
      {"audience", "save_file", false},
      {"audience", "connector_secret_get", false},
      {"audience", "ping", false},
      {"audience", "plugin:window|create", false},
      // The window layer's calls follow the audience capability ("audience",
      // "audience-*"): an audience window may close itself and list the
      // windows, not create one.
      {"audience-main", "plugin:window|close", true},
      {"audience", "plugin:window|close", true},
      {"audience-doc-2", "plugin:window|list", true},
      {"audience-doc-2", "plugin:window|create", false},
      {"stranger", "plugin:window|close", false},
      {"audience", "plugin:window|current", true},
      // Only document windows retitle themselves.
      {"main", "plugin:window|set_title", true},
      {"doc-3", "plugin:window|set_title", true},
      {"audience", "plugin:window|set_title", false},
      {"audience-doc-3", "plugin:window|set_title", false},
      // Both kinds of window ask for their monitor and scale and send events.
      {"main", "plugin:window|current_monitor", true},
      {"audience-doc-3", "plugin:window|current_monitor", true},
      {"audience", "plugin:window|scale_factor", true},
      {"doc-1", "plugin:event|emit", true},
      {"audience", "plugin:event|emit", true},
      {"stranger", "plugin:event|emit", false},
      {"stranger", "dispatch", false},
      {"main", "plugin:shell|open", false},
      {"main", "Dispatch", false},
  };
  for (const auto& c : cases) EXPECT_EQ(window_may_call(c.label, c.name), c.allowed) << c.label << " " << c.name;
}

}  // namespace
}  // namespace dravo::shell
