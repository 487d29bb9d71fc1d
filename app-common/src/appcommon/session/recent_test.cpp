/*
 * Exercises the recent list from its pure functions for time and order, through the file's exact
 * text and its tolerance for damage, to whole record and open calls on a store in a scratch
 * directory. Times are passed in through remember_recent_at where a result must be exact;
 * remember_recent serves where only order or presence matters. The two trace tests are a pair: one
 * records a single entry, the other runs it under strace and checks the order of the system calls.
 */
#include "appcommon/session/recent.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "appcommon/session/commands.hpp"
#include "appcommon/session/file_data.hpp"
#include "appcommon/session/test_dir.hpp"

namespace dravo::session {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::ScratchDir;
using testing::write_file;

RecentEntry entry(std::string name, std::optional<std::string> path, double at) {
  return RecentEntry{std::move(name), std::move(path), std::nullopt, at};
}

std::vector<std::string> identities(const std::vector<RecentEntry>& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.emplace_back(recent_identity(e));
  return out;
}

TEST(RecentClock, MillisecondsTruncatedAndNothingBefore1970) {
  using std::chrono::nanoseconds;
  using std::chrono::system_clock;
  // The cases sit on the boundaries: 999,999 ns is still 0 ms and 1,000,000 ns is 1 ms, while the
  // last value drops the 999,999 ns past its 123 ms instead of rounding up to 124.
  const std::pair<std::int64_t, double> cases[] = {
      {-1, 0},
      {-5'000'000'000'000, 0},
      {0, 0},
      {999'999, 0},
      {1'000'000, 1},
      {1'999'999'999, 1999},
      {1'700'000'000'123'999'999, 1'700'000'000'123},
  };
  for (const auto& [ns, want] : cases)
    EXPECT_EQ(millis_since_epoch(system_clock::time_point(nanoseconds(ns))), want) << ns;
  const double now = millis_since_epoch(system_clock::now());
  // Catches a wrong unit: the same moment in seconds would be about a thousand times too small.
  EXPECT_GT(now, 1.6e12);
}

TEST(RecentList, UpdateRules) {
  std::vector<RecentEntry> list;
  // Ten distinct paths fill the list to its limit, /d/9 in front and /d/0 at the back, so the next
  // two cases start from a full list.
  for (int i = 0; i < 10; ++i) list = update_recent_list(list, entry("d", "/d/" + std::to_string(i), i));
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(recent_identity(list.front()), "/d/9");

  // A listed path moves to the top with the new time and name; the length stays.
  auto moved = update_recent_list(list, entry("renamed", "/d/3", 100));
  ASSERT_EQ(moved.size(), 10u);
  EXPECT_EQ(moved.front(), entry("renamed", "/d/3", 100));
  EXPECT_EQ(identities(moved),
            (std::vector<std::string>{"/d/3", "/d/9", "/d/8", "/d/7", "/d/6", "/d/5", "/d/4", "/d/2", "/d/1", "/d/0"}));

  // The eleventh distinct path drops the oldest.
  auto longer = update_recent_list(list, entry("n", "/d/new", 200));
  ASSERT_EQ(longer.size(), 10u);
  EXPECT_EQ(recent_identity(longer.front()), "/d/new");
  EXPECT_EQ(recent_identity(longer.back()), "/d/1");

  // An entry without a path is known by its name; case makes two entries.
  std::vector<RecentEntry> mixed{entry("/d/x.pptx", std::nullopt, 1), entry("X.pptx", "/d/X.pptx", 2)};
  // The name of the entry without a path is "/d/x.pptx", the same identity as the new entry's
  // path, so it is replaced; /d/X.pptx stays because identities are compared byte for byte.
  auto updated = update_recent_list(mixed, entry("x.pptx", "/d/x.pptx", 3));
  EXPECT_EQ(identities(updated), (std::vector<std::string>{"/d/x.pptx", "/d/X.pptx"}));
  EXPECT_EQ(updated[0].opened_at, 3);
}

TEST(RecentList, WrittenCompactlyInKeyOrder) {
  ScratchDir scratch;
  SessionStore store(scratch / "data");
  std::vector<RecentEntry> list{RecentEntry{"b.pptx", "/d/b.pptx", std::nullopt, 1500.5},
                                RecentEntry{"remote", std::nullopt, "blob-1", 1000}};
  ASSERT_TRUE(store_recent_list(scratch / "data", list).has_value());
  const std::string text = file_bytes(scratch / "data" / "recent.json");
  // One entry has a path and the other a blob id, one time is a fraction and the other whole:
  // absent members must appear as null, and 1000 as 1000.0.
  EXPECT_EQ(text,
            R"([{"name":"b.pptx","path":"/d/b.pptx","blobId":null,"openedAt":1500.5},)"
            R"({"name":"remote","path":null,"blobId":"blob-1","openedAt":1000.0}])");
  // Another program reads it with the keys in this order.
  const std::string cmd = "python3 -c 'import json,sys; print(\";\".join(\",\".join(e) for e in "
                          "json.load(open(sys.argv[1]))))' " +
                          (scratch / "data" / "recent.json").string();
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256] = {};
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, p);
  // A nonzero status means that Python is missing or could not parse the file, so the test stops
  // before comparing its output.
  ASSERT_EQ(::pclose(p), 0);
  // Python dictionaries keep insertion order, so the joined keys show the order in which they
  // stand in the file.
  EXPECT_EQ(std::string(buf, n), "name,path,blobId,openedAt;name,path,blobId,openedAt\n");
  // The shell's own rewrite keeps another program's blob id.
  auto after = remember_recent_at(store, "/d/c.pptx", "c.pptx", 2000);
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(load_recent_list(scratch / "data").value(),
            (std::vector<RecentEntry>{entry("c.pptx", "/d/c.pptx", 2000), list[0], list[1]}));
}

TEST(RecentList, FilesThatAreNotAListReadAsEmpty) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  const std::string big = "[" + std::string(kRecentFileLimit, ' ') + "]";
  // Each text breaks one rule: an object instead of an array, a missing openedAt, a missing name,
  // a time given as a string, a repeated key, a path that is a number, text after the list, a
  // cut-off list, an empty file, a byte that is not UTF-8, and a file two bytes over the limit.
  const std::string cases[] = {
      R"({"name":"a","openedAt":1})",
      R"([{"name":"a"}])",
      R"([{"openedAt":1}])",
      R"([{"name":"a","openedAt":"1"}])",
      R"([{"name":"a","openedAt":1,"openedAt":2}])",
      R"([{"name":"a","path":5,"openedAt":1}])",
      R"([{"name":"a","openedAt":1}] x)",
      "[",
      "",
      "\xFF",
      big,
  };
  for (const auto& text : cases) {
    write_file(dir / "recent.json", text);
    auto list = load_recent_list(dir);
    ASSERT_TRUE(list.has_value()) << text.substr(0, 60);
    EXPECT_TRUE(list->empty()) << text.substr(0, 60);
  }
  // Within the rules: unknown keys are skipped, any number is a time, null is none.
  write_file(dir / "recent.json",
             R"( [{"openedAt":7,"extra":{"x":[1]},"name":"a","path":null,"blobId":null},)"
             R"({"name":"b","openedAt":-1e3}] )");
  EXPECT_EQ(load_recent_list(dir).value(), (std::vector<RecentEntry>{entry("a", std::nullopt, 7),
                                                                      entry("b", std::nullopt, -1000)}));
  // The next recording replaces a damaged file with the new entry alone.
  write_file(dir / "recent.json", "{}");
  SessionStore store(dir);
  EXPECT_EQ(remember_recent_at(store, "/d/a.pptx", "a.pptx", 5).value(),
            (std::vector<RecentEntry>{entry("a.pptx", "/d/a.pptx", 5)}));
}

TEST(RecentList, ConcurrentRecordingsKeepEveryEntry) {
  ScratchDir scratch;
  SessionStore store(scratch / "data");
  // Each thread records five paths, ten together, which is exactly the list's limit. Nothing may
  // be cut, so a missing path means that one thread wrote back a list read before the other's
  // update.
  auto record = [&](char window) {
    for (int i = 0; i < 5; ++i) {
      auto r = remember_recent(store, std::string("/w") + window + "/" + std::to_string(i), "doc");
      // A failed ASSERT returns only from the lambda: the thread ends early, and the comparison
      // after the joins still runs.
      ASSERT_TRUE(r.has_value()) << r.error().text();
    }
  };
  std::thread a(record, 'a');
  std::thread b(record, 'b');
  a.join();
  b.join();
  auto list = load_recent_list(scratch / "data").value();
  auto ids = identities(list);
  std::ranges::sort(ids);
  EXPECT_EQ(ids, (std::vector<std::string>{"/wa/0", "/wa/1", "/wa/2", "/wa/3", "/wa/4", "/wb/0", "/wb/1", "/wb/2",
                                           "/wb/3", "/wb/4"}));
}

TEST(RecentList, NamesFromPaths) {
  ScratchDir scratch;
  SessionStore store(scratch / "data");
  // "/" and "/d/.." have no final component and are named by their whole path; the byte FF is not
  // UTF-8 and becomes U+FFFD in both the name and the path.
  const std::pair<std::string, std::string> cases[] = {
      {"/d/Talk.pptx", "Talk.pptx"}, {"/d/e/", "e"},     {"/d/e/.", "e"},         {"/", "/"},
      {"/d/..", "/d/.."},            {"rel.pptx", "rel.pptx"}, {"/d/\xFF.pptx", "\xEF\xBF\xBD.pptx"},
  };
  for (const auto& [path, name] : cases) {
    auto list = remember_recent_path(store, fs::path(path));
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->front().name, name) << path;
    EXPECT_EQ(list->front().path, path.find('\xFF') == std::string::npos ? path : "/d/\xEF\xBF\xBD.pptx");
  }
  EXPECT_EQ(saved_file_from_path("/d/Talk.pptx"), (SavedFile{"/d/Talk.pptx", "Talk.pptx"}));
  EXPECT_EQ(saved_file_from_path("/"), (SavedFile{"/", ""}));
  EXPECT_EQ(write_saved_file_json(saved_file_from_path("/d/..")), R"({"path":"/d/..","name":""})");
}

TEST(RecentOpen, ReopensListedFilesOnly) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  SessionStore store(dir);
  const fs::path doc = scratch / "docs" / "a.pptx";
  write_file(doc, "PK\x03\x04");
  ASSERT_TRUE(remember_recent_at(store, doc.string(), "a.pptx", 1).has_value());
  ASSERT_TRUE(remember_recent_at(store, "/elsewhere/b.pptx", "b.pptx", 2).has_value());
  // Known only by name: never matches a path.
  ASSERT_TRUE(remember_recent_at(store, "/elsewhere/c.pptx", "c", 3).has_value());

  const std::string before = file_bytes(dir / "recent.json");
  // Differs from the listed path only in case. The refusal must also leave the list file byte for
  // byte as it was.
  auto unlisted = open_recent_entry(store, (scratch / "docs" / "A.pptx").string());
  ASSERT_FALSE(unlisted.has_value());
  EXPECT_EQ(unlisted.error(), "not a recent file: " + (scratch / "docs" / "A.pptx").string());
  EXPECT_EQ(file_bytes(dir / "recent.json"), before);

  auto opened = open_recent_entry(store, doc.string());
  ASSERT_TRUE(opened.has_value()) << opened.error();
  // The bytes 50 4B 03 encode as UEsD and the lone 04 as BA==.
  EXPECT_EQ(*opened, (FileData{doc.string(), "a.pptx", "UEsDBA=="}));
  EXPECT_EQ(write_file_data_json(*opened), R"({"path":")" + doc.string() + R"(","name":"a.pptx","bytesBase64":"UEsDBA=="})");
  auto list = load_recent_list(dir).value();
  EXPECT_EQ(identities(list), (std::vector<std::string>{doc.string(), "/elsewhere/c.pptx", "/elsewhere/b.pptx"}));
  // The reopened document was recorded with time 1; its new time comes from the clock, so it must
  // exceed the hand-set times 1 to 3.
  EXPECT_GT(list.front().opened_at, 3);

  // The file is gone: the entry goes with it and the read's text is the answer.
  fs::remove(doc);
  auto gone = open_recent_entry(store, doc.string());
  ASSERT_FALSE(gone.has_value());
  EXPECT_EQ(gone.error(), "i/o error: No such file or directory");
  EXPECT_EQ(identities(load_recent_list(dir).value()),
            (std::vector<std::string>{"/elsewhere/c.pptx", "/elsewhere/b.pptx"}));
  auto listed = recent_list_command(store);
  ASSERT_TRUE(listed.has_value());
  EXPECT_EQ(listed->find(doc.string()), std::string::npos);

  // Any other read failure leaves the list as it was.
  fs::create_directories(scratch / "docs" / "dir.pptx");
  ASSERT_TRUE(remember_recent_at(store, (scratch / "docs" / "dir.pptx").string(), "dir.pptx", 4).has_value());
  auto dir_read = open_recent_entry(store, (scratch / "docs" / "dir.pptx").string());
  ASSERT_FALSE(dir_read.has_value());
  EXPECT_EQ(dir_read.error(), "i/o error: Is a directory");
  // The directory exists, so the read fails with EISDIR rather than ENOENT and the entry stays:
  // the two left from before plus this one make three.
  EXPECT_EQ(load_recent_list(dir).value().size(), 3u);
}

TEST(RecentOpen, EmptyFileIsEmptyText) {
  ScratchDir scratch;
  write_file(scratch / "e.pptx", "");
  auto data = read_file_data(scratch / "e.pptx");
  ASSERT_TRUE(data.has_value());
  EXPECT_EQ(data->bytes_base64, "");
  EXPECT_EQ(read_file_data(scratch / "none.pptx").error().text(), "i/o error: No such file or directory");
}

// The trace below runs this test alone, in a child process under strace.
TEST(RecentTrace, RecordOnce) {
  // In an ordinary run of the whole binary the variable is unset and the test skips itself; the
  // parent test sets it to hand over its own data directory.
  const char* dir = std::getenv("DRAVO_TRACE_DATA_DIR");
  if (!dir) GTEST_SKIP() << "run by RecentTrace.WritesThroughTheTemporaryFile";
  SessionStore store{fs::path(dir)};
  ASSERT_TRUE(remember_recent(store, "/d/traced.pptx", "traced.pptx").has_value());
}

// Seeds the list here, lets a traced copy of the same binary add an entry in the same directory,
// then searches the log forward for the expected order: create the temporary file, fsync, rename,
// open the directory, fsync.
TEST(RecentTrace, WritesThroughTheTemporaryFile) {
  ScratchDir scratch;
  const fs::path dir = scratch / "data";
  SessionStore store(dir);
  ASSERT_TRUE(remember_recent_at(store, "/d/first.pptx", "first.pptx", 1).has_value());
  const fs::path log = scratch / "trace.log";
  // The leak checker of a sanitizer build cannot run under a tracer.
  const std::string cmd = "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" DRAVO_TRACE_DATA_DIR='" +
                          dir.string() + "' strace -f -qq -e trace=openat,rename,fsync -o '" +
                          log.string() + "' /proc/" + std::to_string(::getpid()) +
                          "/exe --gtest_filter=RecentTrace.RecordOnce >/dev/null 2>&1";
  // The command names this process by its id because /proc/self/exe would be resolved in the
  // process strace starts, and so would name strace itself. strace passes on the exit status of
  // the traced program, so a failure of the traced test shows here too.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << "strace (scripts/install-deps installs it): " << cmd;
  const std::string trace = file_bytes(log);
  const std::string tmp = (dir / ".recent.json.tmp").string();
  const std::string key = (dir / "recent.json").string();
  const std::size_t tmp_open = trace.find("openat(AT_FDCWD, \"" + tmp + "\", O_WRONLY|O_CREAT");
  const std::size_t renamed = trace.find("rename(\"" + tmp + "\", \"" + key + "\") = 0");
  ASSERT_NE(tmp_open, std::string::npos) << trace;
  ASSERT_NE(renamed, std::string::npos) << trace;
  EXPECT_LT(tmp_open, renamed);
  // Durable: the new bytes reach the disk before the rename, the rename after.
  const std::size_t flushed = trace.find("fsync(", tmp_open);
  // When no fsync follows, find gives npos, the largest value, so a missing flush fails this
  // comparison too.
  EXPECT_LT(flushed, renamed) << trace;
  // The search starts at the rename, so that a directory opened earlier cannot pass for the flush
  // that makes the rename durable.
  const std::size_t folder = trace.find("openat(AT_FDCWD, \"" + dir.string() + "\", O_RDONLY|O_CLOEXEC|O_DIRECTORY", renamed);
  ASSERT_NE(folder, std::string::npos) << trace;
  EXPECT_NE(trace.find("fsync(", folder), std::string::npos) << trace;
  // The list's own file is only ever opened for reading.
  std::size_t opens = 0;
  // Takes the log line by line; a last line without a newline ends at the log's end, and start
  // then passes the size and stops the loop.
  for (std::size_t start = 0; start < trace.size();) {
    std::size_t end = trace.find('\n', start);
    if (end == std::string::npos) end = trace.size();
    const std::string line = trace.substr(start, end - start);
    start = end + 1;
    if (line.find("openat(AT_FDCWD, \"" + key + "\"") == std::string::npos) continue;
    ++opens;
    EXPECT_NE(line.find("O_RDONLY"), std::string::npos) << line;
    EXPECT_EQ(line.find("O_TRUNC"), std::string::npos) << line;
  }
  EXPECT_GE(opens, 1u) << "the list is read before it is updated";
  EXPECT_EQ(identities(load_recent_list(dir).value()), (std::vector<std::string>{"/d/traced.pptx", "/d/first.pptx"}));
}

}  // namespace
}  // namespace dravo::session
