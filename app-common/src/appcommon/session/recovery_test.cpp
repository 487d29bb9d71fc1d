#include "appcommon/session/recovery.hpp"

#include <gtest/gtest.h>

#include <map>

#include "json/json.hpp"
#include "appcommon/session/commands.hpp"
#include "appcommon/session/test_dir.hpp"

namespace dravo::session {
namespace {

namespace fs = std::filesystem;
using testing::file_bytes;
using testing::ScratchDir;
using testing::write_file;

// The window registry's holder map, as the shell keeps it.
struct Holders {
  std::map<std::string, std::string> owner_of;
  int registered = 0;
  RecoveryHolders view() {
    return RecoveryHolders{[this](const std::string& id, const std::string& label) {
                             owner_of[id] = label;
                             ++registered;
                           },
                           [this](const std::string& label) {
                             std::vector<std::string> ids;
                             for (const auto& [id, owner] : owner_of)
                               if (owner != label) ids.push_back(id);
                             return ids;
                           }};
  }
  void window_destroyed(const std::string& label) {
    std::erase_if(owner_of, [&](const auto& e) { return e.second == label; });
  }
};

class Recovery : public ::testing::Test {
 protected:
  CommandReply call(std::string_view command, const std::string& label, std::string_view args) {
    auto tree = json::parse_json(args);
    EXPECT_TRUE(tree.has_value()) << args;
    auto reply = run_session_command(command, store_, holders_view_, label, *tree);
    EXPECT_TRUE(reply.has_value()) << command;
    return *reply;
  }
  std::string entry_json(std::string_view id, double saved_at, std::string_view doc = "{}") {
    return json::to_json(RecoveryEntry{std::string(id), "Talk", saved_at, 7, std::string(doc)});
  }
  CommandReply put(const std::string& label, std::string_view id, double saved_at) {
    return call("recovery_put", label, R"({"entry":)" + entry_json(id, saved_at) + "}");
  }
  // The ids of a listing, in order.
  std::vector<std::string> listed(const std::string& label) {
    auto reply = call("recovery_list", label, "{}");
    EXPECT_TRUE(reply.has_value()) << reply.error();
    auto tree = json::parse_json(*reply);
    std::vector<std::string> ids;
    for (const auto& item : tree->as_array()) ids.push_back(item.find("id")->as_string());
    return ids;
  }

  ScratchDir scratch_;
  fs::path dir_ = scratch_ / "data";
  SessionStore store_{dir_};
  Holders holders_;
  RecoveryHolders holders_view_ = holders_.view();
};

TEST_F(Recovery, DocumentIdsAreCheckedBeforeTheDisk) {
  const std::string longest(64, 'a');
  EXPECT_EQ(put("main", longest, 1), "null");
  EXPECT_TRUE(fs::exists(dir_ / ("recovery-" + longest + ".json")));
  EXPECT_NE(call("recovery_get", "main", R"({"id":")" + longest + "\"}"), "null");
  EXPECT_EQ(call("recovery_remove", "main", R"({"id":")" + longest + "\"}"), "null");
  EXPECT_FALSE(fs::exists(dir_ / ("recovery-" + longest + ".json")));
  fs::remove_all(dir_);

  const std::string refused[] = {std::string(65, 'a'), "", "a.b", "a b", "a/b", "\xC3\xA4"};
  for (const auto& id : refused) {
    const std::string text = "invalid document id " + store::quote_text(id);
    EXPECT_EQ(put("main", id, 1), std::unexpected(text));
    const std::string arg = R"({"id":)" + json::to_json(id) + "}";
    EXPECT_EQ(call("recovery_get", "main", arg), std::unexpected(text));
    EXPECT_EQ(call("recovery_remove", "main", arg), std::unexpected(text));
  }
  EXPECT_EQ(recovery_file_name("").error().text(), R"(invalid document id "")");
  EXPECT_FALSE(fs::exists(dir_)) << "nothing written";
}

TEST_F(Recovery, EntryArgumentsThatAreNotEntriesFailBeforeTheCommand) {
  const std::string cases[] = {
      R"({"id":"a","name":null,"savedAt":1,"revision":-1,"json":"{}"})",
      R"({"id":"a","name":null,"savedAt":1,"revision":1.5,"json":"{}"})",
      R"({"id":"a","name":null,"savedAt":1,"revision":18446744073709551616,"json":"{}"})",
      R"({"id":"a","savedAt":1,"revision":1})",
      R"({"id":"a","savedAt":"1","revision":1,"json":"{}"})",
      R"({"id":5,"savedAt":1,"revision":1,"json":"{}"})",
      R"("a")",
  };
  for (const auto& entry : cases) {
    auto reply = call("recovery_put", "main", R"({"entry":)" + entry + "}");
    ASSERT_FALSE(reply.has_value()) << entry;
    EXPECT_TRUE(reply.error().starts_with("command recovery_put: invalid value for entry: ")) << reply.error();
  }
  EXPECT_EQ(call("recovery_put", "main", "{}"),
            std::unexpected(std::string("command recovery_put missing required key entry")));
  EXPECT_EQ(call("recovery_get", "main", R"({"id":1})"),
            std::unexpected(std::string("command recovery_get: invalid value for id: invalid type: integer `1`, expected a string")));
  EXPECT_EQ(holders_.registered, 0);
  EXPECT_FALSE(fs::exists(dir_));
  // The largest revision fits; unknown keys are skipped.
  EXPECT_EQ(call("recovery_put", "main",
                 R"({"entry":{"id":"a","extra":[1],"savedAt":1,"revision":18446744073709551615,"json":"{}"}})"),
            "null");
  EXPECT_EQ(call("recovery_get", "main", R"({"id":"a"})"),
            R"({"id":"a","name":null,"savedAt":1.0,"revision":18446744073709551615,"json":"{}"})");
}

TEST_F(Recovery, StoredEntriesComeBackWhole) {
  const std::string doc = R"({"slides":[{"t":"\"quoted\" \u00e9 \\"}]})";
  EXPECT_EQ(call("recovery_put", "main", R"({"entry":)" + entry_json("doc-1", 1234.5, doc) + "}"), "null");
  EXPECT_EQ(file_bytes(dir_ / "recovery-doc-1.json"), entry_json("doc-1", 1234.5, doc));
  auto got = call("recovery_get", "main", R"({"id":"doc-1"})");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(read_recovery_entry_json(*got).value(), (RecoveryEntry{"doc-1", "Talk", 1234.5, 7, doc}));
  // A later snapshot of the id replaces the earlier.
  EXPECT_EQ(put("main", "doc-1", 2000), "null");
  EXPECT_EQ(load_recovery_entry(dir_, "doc-1").value()->saved_at, 2000);
  // A valid id without a file.
  EXPECT_EQ(call("recovery_get", "main", R"({"id":"doc-2"})"), "null");
  EXPECT_EQ(call("recovery_remove", "main", R"({"id":"doc-2"})"), "null");
}

TEST_F(Recovery, DamagedSnapshotsFailToLoadAndAreNotListed) {
  EXPECT_EQ(put("main", "good", 5), "null");
  const std::string damaged[] = {
      "{",
      R"({"id":"bad","savedAt":1,"revision":1})",
      R"({"id":"bad","savedAt":1,"revision":1,"json":5})",
      R"({"id":"bad","savedAt":1,"revision":1,"json":"{}","json":"{}"})",
      R"({"id":"bad","savedAt":1,"revision":1,"json":"a)" "\xFF" R"("})",
      R"({"id":"bad","savedAt":1,"revision":1,"json":"\q"})",
      R"({"id":"bad","savedAt":1,"revision":1,"json":"{}"} [])",
  };
  for (const auto& text : damaged) {
    write_file(dir_ / "recovery-bad.json", text);
    const std::string detail = read_recovery_entry_json(text).error().text();
    EXPECT_EQ(call("recovery_get", "main", R"({"id":"bad"})"),
              std::unexpected("corrupt recovery-bad.json: " + detail))
        << text;
    EXPECT_EQ(listed("main"), (std::vector<std::string>{"good"})) << text;
  }
  EXPECT_TRUE(fs::exists(dir_ / "recovery-bad.json")) << "a damaged snapshot stays until it is removed";
}

TEST_F(Recovery, ListedNewestFirstByTheirOwnIds) {
  EXPECT_EQ(put("main", "one", 1000), "null");
  EXPECT_EQ(put("main", "three", 3000), "null");
  EXPECT_EQ(put("main", "two", 2000), "null");
  EXPECT_EQ(listed("main"), (std::vector<std::string>{"three", "two", "one"}));
  auto reply = call("recovery_list", "main", "{}");
  EXPECT_EQ(*reply, R"([{"id":"three","name":"Talk","savedAt":3000.0,"revision":7},)"
                    R"({"id":"two","name":"Talk","savedAt":2000.0,"revision":7},)"
                    R"({"id":"one","name":"Talk","savedAt":1000.0,"revision":7}])");

  // Names that are no snapshot of a valid id are never read.
  write_file(dir_ / "recovery-.json", entry_json("empty", 9000));
  write_file(dir_ / "recovery-a.b.json", entry_json("dotted", 9000));
  write_file(dir_ / "recovery-x.txt", entry_json("text", 9000));
  write_file(dir_ / "recovery.json", entry_json("short", 9000));
  write_file(dir_ / ".recovery-hidden.json", entry_json("hidden", 9000));
  fs::create_directories(dir_ / "recovery-sub.json");
  // The id inside the file is the one listed.
  write_file(dir_ / "recovery-outer.json", entry_json("inner", 2500));
  EXPECT_EQ(listed("main"), (std::vector<std::string>{"three", "inner", "two", "one"}));
}

TEST_F(Recovery, EqualTimesKeepTheListingOrderAndSignedZerosAreOrdered) {
  for (const char* id : {"a", "b", "c", "d"}) EXPECT_EQ(put("main", id, 10), "null");
  EXPECT_EQ(put("main", "neg-zero", -0.0), "null");
  EXPECT_EQ(put("main", "zero", 0.0), "null");
  EXPECT_EQ(put("main", "neg", -5), "null");
  std::vector<std::string> keys = store::store_list(dir_).value();
  std::vector<std::string> tens;
  for (const auto& k : keys)
    if (k.size() == std::string("recovery-a.json").size()) tens.push_back(k.substr(9, 1));
  ASSERT_EQ(tens.size(), 4u);
  std::vector<std::string> want = tens;
  want.insert(want.end(), {"zero", "neg-zero", "neg"});
  EXPECT_EQ(listed("main"), want);
}

TEST_F(Recovery, AWindowIsNotOfferedWhatAnotherOpenWindowHolds) {
  EXPECT_EQ(put("doc-1", "a-doc", 1000), "null");
  EXPECT_EQ(put("doc-2", "b-doc", 2000), "null");
  EXPECT_EQ(holders_.registered, 2);
  EXPECT_EQ(listed("doc-1"), (std::vector<std::string>{"a-doc"}));
  EXPECT_EQ(listed("doc-2"), (std::vector<std::string>{"b-doc"}));
  EXPECT_EQ(listed("main"), (std::vector<std::string>{})) << "both are held by open windows";
  holders_.window_destroyed("doc-1");
  EXPECT_EQ(listed("doc-2"), (std::vector<std::string>{"b-doc", "a-doc"}));
  // Storing moves the holder.
  EXPECT_EQ(put("doc-2", "a-doc", 3000), "null");
  EXPECT_EQ(listed("main"), (std::vector<std::string>{}));
}

TEST_F(Recovery, OtherCommandsAreNotRun) {
  auto tree = json::parse_json("{}");
  EXPECT_FALSE(run_session_command("recent_open", store_, holders_view_, "main", *tree).has_value());
  EXPECT_EQ(call("recent_list", "main", "{}"), "[]");
  write_file(dir_ / "recent.json", R"([{"name":"a","path":"/a","blobId":null,"openedAt":1.5}])");
  EXPECT_EQ(call("recent_list", "main", "{}"), R"([{"name":"a","path":"/a","blobId":null,"openedAt":1.5}])");
}

TEST_F(Recovery, StorageFailuresAreTheirText) {
  write_file(dir_, "a file where the directory belongs");
  EXPECT_EQ(put("main", "a", 1), std::unexpected(std::string("storage error: Not a directory")));
  EXPECT_EQ(call("recovery_list", "main", "{}"), std::unexpected(std::string("storage error: Not a directory")));
  EXPECT_EQ(call("recent_list", "main", "{}"), std::unexpected(std::string("storage error: Not a directory")));
}

}  // namespace
}  // namespace dravo::session
