/*
 * Checks the choice of data directory against made-up environments, so the variables of the test
 * process have no influence. The cases that name a usable folder are compared as paths only; the
 * fallback is tried on a real temporary folder, where its permissions can be read.
 */
#include "shell/app/data_directory.hpp"

#include <gtest/gtest.h>

#include <map>
#include <sys/stat.h>

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;

// The function owns its map, so it stays valid after the caller's variables are gone.
Environment env_of(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

// The temporary folder given here does not exist, so a case that wrongly fell through to the last
// resort would fail instead of passing by chance. Relative and empty values are skipped:
// XDG_DATA_HOME set to "relative" gives way to HOME.
TEST(DataDirectory, FollowsTheBaseDirectoryRules) {
  struct Case {
    std::map<std::string, std::string> vars;
    const char* expected;
  };
  const Case cases[] = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/dev.corvane.dravo"},
      {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.local/share/dev.corvane.dravo"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/dev.corvane.dravo"},
      {{{"HOME", "/home/u"}, {"XDG_RUNTIME_DIR", "/run/user/1"}}, "/home/u/.local/share/dev.corvane.dravo"},
      {{{"HOME", ""}, {"XDG_RUNTIME_DIR", "/run/user/1"}}, "/run/user/1/corvane-dravo"},
  };
  for (const auto& c : cases) {
    auto dir = resolve_data_directory(env_of(c.vars), "/nonexistent-temp");
    ASSERT_TRUE(dir) << c.expected;
    EXPECT_EQ(*dir, fs::path(c.expected));
  }
}

TEST(DataDirectory, WithoutHomeOrRuntimeFolderAFreshPrivateDirectory) {
  fs::path temp = fs::temp_directory_path() / ("dravo-datadir-test-" + std::to_string(::getpid()));
  fs::create_directories(temp);
  // A directory planted under the old fixed name is not used.
  fs::create_directories(temp / "corvane-dravo");
  auto first = resolve_data_directory(env_of({}), temp);
  // A relative runtime folder counts as unset, so this call also makes a fresh directory, with a
  // name different from the first.
  auto second = resolve_data_directory(env_of({{"XDG_RUNTIME_DIR", "not/absolute"}}), temp);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(*first, *second);
  EXPECT_NE(*first, temp / "corvane-dravo");
  EXPECT_EQ(first->parent_path(), temp);
  struct stat st {};
  ASSERT_EQ(::stat(first->c_str(), &st), 0);
  // mkdtemp creates the directory with access for its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  fs::remove_all(temp);
}

TEST(DataDirectory, FailureIsAValue) {
  // mkdtemp does not create parent folders, so a missing parent makes it fail.
  auto dir = resolve_data_directory(env_of({}), "/nonexistent-temp/below");
  ASSERT_FALSE(dir);
  EXPECT_TRUE(dir.error().starts_with("cannot make a data directory in /nonexistent-temp/below: ")) << dir.error();
}

}  // namespace
}  // namespace dravo::shell
