#include "appcommon/store/replace_file.hpp"

#include <gtest/gtest.h>
#include <iostream>
#include <optional>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "appcommon/session/test_dir.hpp"

namespace dravo::store {
namespace {

namespace fs = std::filesystem;
using session::testing::file_bytes;
using session::testing::ScratchDir;
using session::testing::write_file;

mode_t mode_of(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().native());
  return out;
}

TEST(ReplaceFile, NewFileTakesTheUsualModeOfTheUmask) {
  ScratchDir scratch;
  fs::create_directories(scratch.root());
  const mode_t old_mask = ::umask(027);
  auto written = replace_file_contents(scratch / "new.pptx", "bytes");
  ::umask(old_mask);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(file_bytes(scratch / "new.pptx"), "bytes");
  EXPECT_EQ(mode_of(scratch / "new.pptx"), 0640u);
  EXPECT_EQ(names_in(scratch.root()), (std::set<std::string>{"new.pptx"}));
}

TEST(ReplaceFile, OldFileKeepsItsMode) {
  ScratchDir scratch;
  write_file(scratch / "deck.pptx", "old content");
  fs::permissions(scratch / "deck.pptx", static_cast<fs::perms>(0640));
  ASSERT_TRUE(replace_file_contents(scratch / "deck.pptx", "new"));
  EXPECT_EQ(file_bytes(scratch / "deck.pptx"), "new");
  EXPECT_EQ(mode_of(scratch / "deck.pptx"), 0640u);
  EXPECT_EQ(names_in(scratch.root()), (std::set<std::string>{"deck.pptx"}));
  // An empty document is a document too.
  ASSERT_TRUE(replace_file_contents(scratch / "deck.pptx", ""));
  EXPECT_EQ(file_bytes(scratch / "deck.pptx"), "");
}

TEST(ReplaceFile, SymbolicLinksStayLinks) {
  ScratchDir scratch;
  write_file(scratch / "real/deck.pptx", "old");
  fs::create_directories(scratch / "links");
  // A relative link to a link: both stay, the file at the end changes.
  fs::create_symlink("../real/deck.pptx", scratch / "links/first.pptx");
  fs::create_symlink(scratch / "links/first.pptx", scratch / "second.pptx");
  ASSERT_TRUE(replace_file_contents(scratch / "second.pptx", "new"));
  EXPECT_TRUE(fs::is_symlink(scratch / "second.pptx"));
  EXPECT_TRUE(fs::is_symlink(scratch / "links/first.pptx"));
  EXPECT_EQ(file_bytes(scratch / "real/deck.pptx"), "new");
  EXPECT_EQ(names_in(scratch / "real"), (std::set<std::string>{"deck.pptx"}));
  // A dangling link gets its target created.
  fs::create_symlink("made.pptx", scratch / "dangling.pptx");
  ASSERT_TRUE(replace_file_contents(scratch / "dangling.pptx", "made"));
  EXPECT_TRUE(fs::is_symlink(scratch / "dangling.pptx"));
  EXPECT_EQ(file_bytes(scratch / "made.pptx"), "made");
  // A loop of links is an error, not a hang.
  fs::create_symlink("loop-b", scratch / "loop-a");
  fs::create_symlink("loop-a", scratch / "loop-b");
  auto loop = replace_file_contents(scratch / "loop-a", "x");
  ASSERT_FALSE(loop);
  EXPECT_EQ(loop.error(), ELOOP);
}

TEST(ReplaceFile, FailuresLeaveNothing) {
  ScratchDir scratch;
  fs::create_directories(scratch / "folder");
  auto folder = replace_file_contents(scratch / "folder", "x");
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), EISDIR);
  auto missing = replace_file_contents(scratch / "no/such/dir/a.pptx", "x");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), ENOENT);
  EXPECT_EQ(names_in(scratch.root()), (std::set<std::string>{"folder"}));
}

TEST(ReplaceFile, AWriteCutShortKeepsTheOldFile) {
  ScratchDir scratch;
  const std::string old_bytes(3000, 'o');
  write_file(scratch / "deck.pptx", old_bytes);
  // In a child: the size limit and its signal are the whole process's.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    auto written = replace_file_contents(scratch / "deck.pptx", std::string(100000, 'n'));
    ::_exit(!written && written.error() == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EFBIG";
  EXPECT_EQ(file_bytes(scratch / "deck.pptx"), old_bytes);
  EXPECT_EQ(names_in(scratch.root()), (std::set<std::string>{"deck.pptx"}));
}

// Bytes no prefix of which is a prefix of the other's: a file cut short
// or mixed is told from both.
std::string pattern(std::size_t size, std::uint32_t seed) {
  std::string out(size, '\0');
  std::uint32_t x = seed;
  for (char& c : out) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  return out;
}

std::set<std::string> temps_in(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& n : names_in(dir))
    if (n.ends_with(".tmp")) out.insert(n);
  return out;
}

// A save in a child process, killed `kill_after` after it started (or left
// to finish): whether it was still running when the kill came.
bool save_in_child(const fs::path& path, const std::string& bytes, std::optional<std::chrono::microseconds> kill_after,
                   std::chrono::microseconds* took = nullptr) {
  int ready[2];
  if (::pipe(ready) != 0) {
    ADD_FAILURE() << "no pipe";
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ADD_FAILURE() << "no child process";
    ::close(ready[0]);
    ::close(ready[1]);
    return false;
  }
  if (child == 0) {
    ::close(ready[0]);
    const char go = 'g';
    (void)!::write(ready[1], &go, 1);
    ::_exit(replace_file_contents(path, bytes) ? 0 : 1);
  }
  ::close(ready[1]);
  pollfd p{ready[0], POLLIN, 0};
  EXPECT_EQ(::poll(&p, 1, 30'000), 1) << "the child never started";
  char go = 0;
  (void)!::read(ready[0], &go, 1);
  ::close(ready[0]);
  const auto started = std::chrono::steady_clock::now();
  if (kill_after) {
    std::this_thread::sleep_for(*kill_after);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  if (took) *took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  if (!kill_after) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
  }
  return WIFSIGNALED(status);
}

// A large deck saved over an existing one, the saving process killed at a
// random moment: the file is the old one or the new one, whole, every time,
// and the next save takes away what the killed one left.
TEST(ReplaceFile, SavesKilledAtRandomLeaveAWholeFile) {
  ScratchDir scratch;
  fs::create_directories(scratch.root());
  const fs::path deck = scratch / "deck.pptx";
  const std::string old_bytes = pattern(12u << 20, 1);
  const std::string new_bytes = pattern(20u << 20, 2);
  ASSERT_TRUE(replace_file_contents(deck, old_bytes));
  std::chrono::microseconds whole{};
  save_in_child(deck, new_bytes, std::nullopt, &whole);
  ASSERT_TRUE(file_bytes(deck) == new_bytes);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", an uncut save takes " + std::to_string(whole.count()) + " us");
  std::mt19937 random(seed);
  std::uniform_int_distribution<long> moment(0, std::max<long>(1, static_cast<long>(whole.count())));
  int cut = 0, left = 0;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(replace_file_contents(deck, old_bytes));
    ASSERT_EQ(temps_in(scratch.root()), std::set<std::string>{}) << "the save after a killed one left a temporary file";
    if (save_in_child(deck, new_bytes, std::chrono::microseconds(moment(random)))) ++cut;
    const std::string now = file_bytes(deck);
    ASSERT_TRUE(now == old_bytes || now == new_bytes) << "a file of " << now.size() << " bytes that is neither";
    if (!temps_in(scratch.root()).empty()) ++left;
  }
  ASSERT_TRUE(replace_file_contents(deck, old_bytes));
  EXPECT_EQ(temps_in(scratch.root()), std::set<std::string>{});
  EXPECT_EQ(file_bytes(deck), old_bytes);
  EXPECT_GT(left, 0) << "no kill of " << cut << " came while a save was writing";
  std::cout << "killed mid-save: " << cut << " of 20; temporary files left: " << left << " (all removed by the next save)\n";
}

// Only names a save of this very file makes go, and only when their writer
// is gone.
TEST(ReplaceFile, TheNextSaveRemovesOnlyAbandonedTemporaryFilesOfItsOwnFile) {
  ScratchDir scratch;
  const fs::path dir = scratch.root();
  write_file(dir / "deck.pptx", "old");
  const std::set<std::string> kept = {
      ".deck.pptx.abc.tmp",            // not a suffix of ours
      ".deck.pptx.ABCDEFGHIJKL.tmp",   // nor this
      ".other.pptx.0123456789ab.tmp",  // another file's
      "deck.pptx.0123456789ab.tmp",    // not hidden
      ".deck.pptx.0123456789ab.tmp.x",
      ".deck.pptx.held00000000.tmp",  // its writer is at work
  };
  for (const auto& n : kept) write_file(dir / n, "x");
  write_file(dir / ".deck.pptx.zz0011aabbcc.tmp", "left by a killed save");
  fs::create_directories(dir / ".deck.pptx.dir000000000.tmp");
  fs::create_symlink(dir / "deck.pptx", dir / ".deck.pptx.link00000000.tmp");
  const int held = ::open((dir / ".deck.pptx.held00000000.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ASSERT_TRUE(replace_file_contents(dir / "deck.pptx", "new"));
  ::close(held);
  std::set<std::string> expected = kept;
  expected.insert({"deck.pptx", ".deck.pptx.dir000000000.tmp", ".deck.pptx.link00000000.tmp"});
  EXPECT_EQ(names_in(dir), expected);
  EXPECT_EQ(file_bytes(dir / "deck.pptx"), "new");
  // Once its writer is gone, the next save takes it too.
  ASSERT_TRUE(replace_file_contents(dir / "deck.pptx", "newer"));
  expected.erase(".deck.pptx.held00000000.tmp");
  EXPECT_EQ(names_in(dir), expected);
}

}  // namespace
}  // namespace dravo::store
