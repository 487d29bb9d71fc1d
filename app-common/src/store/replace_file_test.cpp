/*
 * Exercises replace_file_contents on real files in a scratch directory, checking the resulting
 * bytes, permission bits, links and errno values. Directory listings after a call show that no
 * temporary file stays behind, on success or on failure. Settings that belong to the whole process
 * are either put back at once, as the umask is, or changed only in a forked child, as the file
 * size limit is.
 */
#include "store/replace_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "session/test_dir.hpp"

namespace dravo::store {
namespace {

namespace fs = std::filesystem;
using session::testing::file_bytes;
using session::testing::ScratchDir;
using session::testing::write_file;

// Uses lstat, so a link would report its own mode and not its target's. The mask drops the file
// type and keeps the permission, setuid, setgid and sticky bits.
mode_t mode_of(const fs::path& p) {
  struct stat st{};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st.st_mode & 07777;
}

// A set, because directory iteration has no fixed order; names starting with a dot are included,
// so a hidden leftover would show.
std::set<std::string> names_in(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().native());
  return out;
}

TEST(ReplaceFile, NewFileTakesTheUsualModeOfTheUmask) {
  ScratchDir scratch;
  fs::create_directories(scratch.root());
  // 0666 without the bits of 027 is 0640, the mode expected below. The mask is restored before the
  // first ASSERT, which could leave the test early and carry it into later ones.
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
  // Under the common umask 022 a new file would get 0644, so 0640 afterwards shows that the old
  // mode was carried over.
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
  // The first link's relative target counts from its own folder, links/, even when it is reached
  // through this second link from the scratch root.
  fs::create_symlink(scratch / "links/first.pptx", scratch / "second.pptx");
  ASSERT_TRUE(replace_file_contents(scratch / "second.pptx", "new"));
  EXPECT_TRUE(fs::is_symlink(scratch / "second.pptx"));
  EXPECT_TRUE(fs::is_symlink(scratch / "links/first.pptx"));
  EXPECT_EQ(file_bytes(scratch / "real/deck.pptx"), "new");
  // Lists the folder of the real file, where a leftover beside the final target would appear.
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
  // Must stop the test here if the call succeeded, since error() may only be read when there is no
  // value.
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
  // One listing covers both failures: no temporary file beside "folder", and no "no" directory
  // made for the missing path.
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
    // The limit lies between the old 3000 bytes and the new 100000, so writing the new content in
    // place or to a temporary file fails partway. With SIGXFSZ ignored, the write returns EFBIG
    // instead of the signal killing the child.
    rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // The child answers through its exit status, because a test failure recorded in its own memory
    // would not reach the parent.
    auto written = replace_file_contents(scratch / "deck.pptx", std::string(100000, 'n'));
    ::_exit(!written && written.error() == EFBIG ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit status to read, so that case fails here first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not fail with EFBIG";
  EXPECT_EQ(file_bytes(scratch / "deck.pptx"), old_bytes);
  EXPECT_EQ(names_in(scratch.root()), (std::set<std::string>{"deck.pptx"}));
}

}  // namespace
}  // namespace dravo::store
