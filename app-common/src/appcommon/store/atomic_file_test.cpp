#include "appcommon/store/atomic_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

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
