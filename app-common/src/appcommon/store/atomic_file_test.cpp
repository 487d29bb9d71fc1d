#include "appcommon/store/atomic_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <sstream>

#include <algorithm>
#include <filesystem>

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

TEST(FileStore, RefusesKeysBeforeTouchingTheDisk) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  struct Case {
    std::string key;
    std::string text;
  };
  const Case cases[] = {
      {"", R"(invalid storage name "")"},
      {".x", R"(invalid storage name ".x")"},
      {"..", R"(invalid storage name "..")"},
      {"a/b", R"(invalid storage name "a/b")"},
      {"../x", R"(invalid storage name "../x")"},
      {"a\\b", R"(invalid storage name "a\\b")"},
      {"a b", R"(invalid storage name "a b")"},
      {"\xC3\xA4", "invalid storage name \"\xC3\xA4\""},
      {"a\"b", R"(invalid storage name "a\"b")"},
      {std::string("t\tn\0e\x1b", 6), R"(invalid storage name "t\tn\0e\u{1b}")"},
  };
  for (const auto& c : cases) {
    const StoreError want{StoreErrorKind::InvalidName, c.key, {}};
    auto w = store_write_atomic(dir, c.key, "x");
    ASSERT_FALSE(w.has_value()) << c.text;
    EXPECT_EQ(w.error(), want);
    EXPECT_EQ(w.error().text(), c.text);
    auto r = store_read(dir, c.key);
    ASSERT_FALSE(r.has_value()) << c.text;
    EXPECT_EQ(r.error(), want);
    auto d = store_remove(dir, c.key);
    ASSERT_FALSE(d.has_value()) << c.text;
    EXPECT_EQ(d.error(), want);
  }
  EXPECT_FALSE(fs::exists(dir)) << "a refused write creates nothing";
  EXPECT_FALSE(fs::exists(scratch.root() / "b")) << "nor anything beside the directory";
}

TEST(FileStore, QuotesEveryCharacterThatDoesNotPrint) {
  const std::pair<std::string, std::string> cases[] = {
      {"", R"("")"},
      {"plain-Key_1.json", R"("plain-Key_1.json")"},
      {"\"\\", R"("\"\\")"},
      {std::string("\0\t\r\n", 4), R"("\0\t\r\n")"},
      {"\x01\x1f\x7f", R"("\u{1}\u{1f}\u{7f}")"},
      {"\xC2\x85\xC2\xAD", R"("\u{85}\u{ad}")"},         // a C1 control, a soft hyphen
      {"\xE2\x80\x8B\xEF\xBB\xBF", R"("\u{200b}\u{feff}")"},  // invisible format characters
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"a\xFF" "b\xC3", R"("a\x{ff}b\x{c3}")"},  // bytes that are not UTF-8
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(quote_text(text), want) << want;
  EXPECT_EQ(invalid_id("a.b").text(), R"(invalid document id "a.b")");
  EXPECT_EQ(io_error(ENOENT).text(), "storage error: No such file or directory");
  EXPECT_EQ(corrupt("recovery-a.json", "EOF while parsing").text(), "corrupt recovery-a.json: EOF while parsing");
}

TEST(FileStore, AbsenceIsNoError) {
  ScratchDir scratch;
  const fs::path dir = scratch / "missing" / "data";
  EXPECT_EQ(store_read(dir, "recent.json").value(), std::nullopt);
  EXPECT_TRUE(store_list(dir).value().empty());
  EXPECT_TRUE(store_remove(dir, "recent.json").has_value());
  fs::create_directories(dir);
  EXPECT_EQ(store_read(dir, "recent.json").value(), std::nullopt);
  EXPECT_TRUE(store_remove(dir, "recent.json").has_value());
  EXPECT_TRUE(store_list(dir).value().empty());
}

TEST(FileStore, FirstWriteCreatesTheDirectoryOwnerOnlyWhateverTheUmask) {
  ScratchDir scratch;
  const fs::path dir = scratch / "home" / "config" / "data";
  const mode_t old = ::umask(0);
  auto written = store_write_atomic(dir, "recent.json", "[]");
  // A leftover temporary file made by anyone with wider rights.
  write_file(dir / ".recovery-a.json.tmp", "old");
  ::chmod((dir / ".recovery-a.json.tmp").c_str(), 0666);
  auto second = store_write_atomic(dir, "recovery-a.json", "{}");
  ::umask(old);
  ASSERT_TRUE(written.has_value()) << written.error().text();
  ASSERT_TRUE(second.has_value()) << second.error().text();
  EXPECT_EQ(mode_of(scratch.root() / "home"), 0700u);
  EXPECT_EQ(mode_of(scratch.root() / "home" / "config"), 0700u);
  EXPECT_EQ(mode_of(dir), 0700u);
  EXPECT_EQ(mode_of(dir / "recent.json"), 0600u);
  EXPECT_EQ(mode_of(dir / "recovery-a.json"), 0600u);
  EXPECT_EQ(file_bytes(dir / "recent.json"), "[]");
}

TEST(FileStore, ADirectoryMadeByAnotherIsMadePrivateOnWrite) {
  ScratchDir scratch;
  const fs::path dir = scratch / "share" / "data";
  fs::create_directories(dir / "webview");
  ::chmod((scratch / "share").c_str(), 0755);
  ::chmod(dir.c_str(), 0755);
  ::chmod((dir / "webview").c_str(), 0755);
  ASSERT_TRUE(store_write_atomic(dir, "recent.json", "[]").has_value());
  EXPECT_EQ(mode_of(dir), 0700u);
  EXPECT_EQ(mode_of(scratch / "share"), 0755u) << "parents that exist are left alone";
  EXPECT_EQ(mode_of(dir / "webview"), 0755u) << "and so are the others' folders inside";
}

TEST(FileStore, WriteReplacesTheWholeFileThroughItsTemporaryName) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  ASSERT_TRUE(store_write_atomic(dir, "recent.json", "a long first content").has_value());
  // A temporary file left behind by a failed write is taken over and renamed away.
  write_file(dir / ".recent.json.tmp", "half a wri");
  ASSERT_TRUE(store_write_atomic(dir, "recent.json", "2nd").has_value());
  EXPECT_EQ(store_read(dir, "recent.json").value(), "2nd");
  EXPECT_FALSE(fs::exists(dir / ".recent.json.tmp"));
  EXPECT_FALSE(fs::exists(dir / "recent.json.tmp"));
  ASSERT_TRUE(store_write_atomic(dir, "empty", "").has_value());
  EXPECT_EQ(store_read(dir, "empty").value(), "");
  ASSERT_TRUE(store_remove(dir, "recent.json").has_value());
  EXPECT_EQ(store_read(dir, "recent.json").value(), std::nullopt);
}

TEST(FileStore, ListsRegularFilesWithKeyNamesOnly) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  ASSERT_TRUE(store_write_atomic(dir, "recent.json", "[]").has_value());
  ASSERT_TRUE(store_write_atomic(dir, "recovery-a.json", "{}").has_value());
  write_file(dir / ".recent.json.tmp", "left over");
  write_file(dir / ".x", "hidden");
  write_file(dir / "a b", "space");
  write_file(dir / "\xC3\xA4", "accent");
  write_file(dir / "\xFF", "not UTF-8");
  fs::create_directories(dir / "recovery-dir.json");
  fs::create_directories(dir / "EBWebView");  // the web context's own folder
  fs::create_symlink(dir / "recent.json", dir / "link.json");
  fs::create_symlink(dir / "nowhere", dir / "dangling.json");
  auto keys = store_list(dir);
  ASSERT_TRUE(keys.has_value()) << keys.error().text();
  std::ranges::sort(*keys);
  EXPECT_EQ(*keys, (std::vector<std::string>{"recent.json", "recovery-a.json"}));
}

TEST(FileStore, ReadStopsPastItsLimit) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  ASSERT_TRUE(store_write_atomic(dir, "big", std::string(1000, 'x')).has_value());
  EXPECT_EQ(store_read(dir, "big", 10).value()->size(), 11u);
  EXPECT_EQ(store_read(dir, "big", 1000).value()->size(), 1000u);
  EXPECT_EQ(store_read(dir, "big").value()->size(), 1000u);
  // A file whose size says nothing of its length is read to its end.
  const std::string status = store_read("/proc/self", "status").value().value();
  EXPECT_TRUE(status.starts_with("Name:")) << status;
  EXPECT_NE(status.find("\nPid:"), std::string::npos);
  EXPECT_EQ(store_read("/proc/self", "status", 10).value().value(), status.substr(0, 11));
}

TEST(FileStore, OtherFailuresAreStorageErrors) {
  ScratchDir scratch;
  // The directory's place is taken by a file.
  write_file(scratch / "data", "x");
  const fs::path dir = scratch / "data";
  const StoreError not_dir{StoreErrorKind::Io, "Not a directory", {}};
  EXPECT_EQ(store_write_atomic(dir, "recent.json", "[]").error(), not_dir);
  EXPECT_EQ(store_write_atomic(dir / "below", "recent.json", "[]").error(), not_dir);
  EXPECT_EQ(store_list(dir).error(), not_dir);
  EXPECT_EQ(store_read(dir, "recent.json").error(), not_dir);
  // A key naming a directory cannot be read.
  fs::create_directories(scratch / "d" / "sub");
  EXPECT_EQ(store_read(scratch / "d", "sub").error().text(), "storage error: Is a directory");
}

// What a write that runs out of room leaves: run in a child process, whose
// data directory is a 1 MiB file system of its own (a tmpfs in a mount
// namespace of the child's) or, where no mount can be made, whose files may
// not grow past 1 MiB. Lines: how the room was bounded, the failed write's
// error, the old file's content, the names left in the directory, and the
// outcome of a smaller write after it.
std::string write_past_the_room(const fs::path& dir) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    std::ostringstream report;
    const auto mounted = [&] {
      if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        const auto put = [](const char* file, const std::string& text) {
          const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
          const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
          if (fd >= 0) ::close(fd);
          return ok;
        };
        (void)put("/proc/self/setgroups", "deny");
        if (!put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
          return false;
      }
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
      return ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m,mode=0700") == 0;
    };
    if (mounted()) {
      report << "tmpfs\n";
    } else {
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit room{1 << 20, 1 << 20};
      ::setrlimit(RLIMIT_FSIZE, &room);
      report << "file size limit\n";
    }
    if (!store_write_atomic(dir, "recent.json", "[the old list]")) report << "no first write";
    auto big = store_write_atomic(dir, "recovery-a.json", std::string(3 << 20, 's'));
    report << (big ? std::string("written") : big.error().text()) << "\n";
    report << store_read(dir, "recent.json").value_or(std::nullopt).value_or("(gone)") << "\n";
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().native());
    for (const auto& n : names) report << n << " ";
    report << "\n";
    auto next = store_write_atomic(dir, "recovery-b.json", std::string(300 << 10, 't'));
    report << (next ? std::string("written") : next.error().text()) << "\n";
    const std::string text = report.str();
    (void)!::write(out[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

// A full disk fails the write with the system's words and leaves the old
// file as it was and no half-written temporary file holding the room, so
// the next, smaller write still fits.
TEST(FileStore, AWriteThatRunsOutOfRoomRemovesItsTemporaryFile) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  fs::create_directories(dir);
  std::istringstream report(write_past_the_room(dir));
  std::string bound, error, old, names, next;
  std::getline(report, bound);
  std::getline(report, error);
  std::getline(report, old);
  std::getline(report, names);
  std::getline(report, next);
  SCOPED_TRACE("room bounded by a " + bound);
  ASSERT_TRUE(bound == "tmpfs" || bound == "file size limit") << bound;
  EXPECT_EQ(error, bound == "tmpfs" ? "storage error: No space left on device" : "storage error: File too large");
  EXPECT_EQ(old, "[the old list]");
  EXPECT_EQ(names, "recent.json ");
  EXPECT_EQ(next, "written");
}

// At start-up the temporary files of writes a crash cut short go; nothing
// else in the directory does, and neither does one a writer still holds.
TEST(FileStore, StartUpRemovesOnlyAbandonedTemporaryFiles) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  ASSERT_TRUE(store_write_atomic(dir, "recent.json", "[]").has_value());
  write_file(dir / ".recent.json.tmp", "half a wri");
  write_file(dir / ".recovery-a.json.tmp", "half a snapsh");
  const std::set<std::string> kept = {"recent.json", ".tmp", "..tmp", ".a b.tmp", ".x", "x.tmp", ".held.json.tmp"};
  for (const auto& n : kept)
    if (n != "recent.json") write_file(dir / n, "not ours");
  fs::create_directories(dir / ".folder.tmp");
  fs::create_symlink(dir / "recent.json", dir / ".link.json.tmp");
  const int held = ::open((dir / ".held.json.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  store_remove_leftovers(dir);
  ::close(held);
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().native());
  std::set<std::string> expected = kept;
  expected.insert({".folder.tmp", ".link.json.tmp"});
  EXPECT_EQ(names, expected);
  EXPECT_EQ(store_read(dir, "recent.json").value(), "[]");
  store_remove_leftovers(scratch / "missing");  // no directory yet: nothing to do
}

}  // namespace
}  // namespace dravo::store
