#include "appcommon/connectors/command_table.hpp"

#include <filesystem>

#include <gtest/gtest.h>

namespace dravo::connectors {
namespace {

class CommandTable : public ::testing::Test {
 protected:
  CommandTable()
      : dir_(std::filesystem::temp_directory_path() / ("dravo-command-table-" + std::to_string(::getpid()))),
        state_(dir_, nullptr) {}
  ~CommandTable() override { std::filesystem::remove_all(dir_); }
  std::expected<std::string, CommandFailure> run(std::string_view command, std::string_view args) {
    return invoke_connector_command(state_, "main", command, args);
  }
  std::filesystem::path dir_;
  ConnectorState state_;
};

constexpr std::string_view kClosed = R"("target":{"baseUrl":"https://127.0.0.1:1/dav","auth":{"kind":"none"}})";

TEST_F(CommandTable, ArgumentErrorsAreTheLayersText) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"path":"/"})", "invalid args `target` for command `connector_list`: "},
      {"{" + std::string(kClosed) + "}",
       "invalid args `path` for command `connector_list`: command connector_list missing required key path"},
      {"{" + std::string(kClosed) + R"(,"path":5})",
       "invalid args `path` for command `connector_list`: invalid type: integer `5`, expected a string"},
  };
  for (const auto& [args, start] : cases) {
    auto r = run("connector_list", args);
    ASSERT_FALSE(r.has_value()) << args;
    EXPECT_FALSE(r.error().connector_error);
    EXPECT_TRUE(r.error().json.starts_with("\"" + start)) << r.error().json;
  }
  auto write = run("connector_write", "{" + std::string(kClosed) + R"(,"path":"/a","bytesBase64":"","ifMatch":null})");
  ASSERT_FALSE(write.has_value());
  EXPECT_NE(write.error().json.find("ifNoneMatch"), std::string::npos);
  EXPECT_FALSE(run("connector_frobnicate", "{}").has_value());
}

// Each command's arguments are read member by member in the order they are
// declared; the first one missing or of the wrong type is the answer, in the
// same words for every command.
TEST_F(CommandTable, EachCommandNamesItsFirstFaultyKey) {
  const std::string t(kClosed);
  const std::string key_missing = "command {c} missing required key ";
  struct Case {
    std::string_view command;
    std::string args;
    std::string text;  // {c} stands for the command
  };
  const Case cases[] = {
      {"connector_stat", "[]", "invalid args `target` for command `{c}`: command {c} missing required key target"},
      {"connector_read", R"({"path":"/","target":5})", "invalid args `target` for command `{c}`: "},
      {"connector_mkdir", "{" + t + R"(,"path":null})",
       "invalid args `path` for command `{c}`: invalid type: null, expected a string"},
      {"connector_delete", "{" + t + "}", "invalid args `path` for command `{c}`: " + key_missing + "path"},
      {"connector_write", "{" + t + R"(,"bytesBase64":"AAAA","ifNoneMatch":false})",
       "invalid args `path` for command `{c}`: " + key_missing + "path"},
      {"connector_write", "{" + t + R"(,"path":"/a","bytesBase64":"AAAA","ifMatch":7,"ifNoneMatch":false})",
       "invalid args `ifMatch` for command `{c}`: invalid type: integer `7`, expected a string"},
      {"connector_write", "{" + t + R"(,"path":"/a","bytesBase64":"AAAA","ifNoneMatch":[]})",
       "invalid args `ifNoneMatch` for command `{c}`: invalid type: sequence, expected a boolean"},
      {"connector_rename", "{" + t + R"(,"to":"/b","overwrite":true})",
       "invalid args `from` for command `{c}`: " + key_missing + "from"},
      {"connector_rename", "{" + t + R"(,"from":"/a","overwrite":true})",
       "invalid args `to` for command `{c}`: " + key_missing + "to"},
      {"connector_rename", "{" + t + R"(,"from":"/a","to":"/b","overwrite":1})",
       "invalid args `overwrite` for command `{c}`: invalid type: integer `1`, expected a boolean"},
      {"connector_store_save", "{}", "invalid args `json` for command `{c}`: " + key_missing + "json"},
      {"connector_store_save", R"({"json":{}})",
       "invalid args `json` for command `{c}`: invalid type: map, expected a string"},
      {"connector_secret_get", R"({"id":false})",
       "invalid args `id` for command `{c}`: invalid type: boolean `false`, expected a string"},
      {"connector_secret_delete", "{}", "invalid args `id` for command `{c}`: " + key_missing + "id"},
      {"connector_secret_set", R"({"id":"c-1"})", "invalid args `secret` for command `{c}`: " + key_missing + "secret"},
      {"connector_secret_set", R"({"secret":"x"})", "invalid args `id` for command `{c}`: " + key_missing + "id"},
  };
  for (const auto& [command, args, text] : cases) {
    std::string want = text;
    for (std::size_t at; (at = want.find("{c}")) != std::string::npos;) want.replace(at, 3, command);
    auto r = read_connector_call(command, args);
    ASSERT_FALSE(r.has_value()) << command << " " << args;
    EXPECT_FALSE(r.error().connector_error);
    EXPECT_TRUE(r.error().json.starts_with("\"" + want)) << command << " " << args << "\n" << r.error().json;
    if (!want.ends_with(": ")) { EXPECT_EQ(r.error().json, "\"" + want + "\"") << command << " " << args; }
  }
  // What a form does not read is not looked at.
  EXPECT_TRUE(read_connector_call("connector_store_load", "[1]").has_value());
  EXPECT_TRUE(read_connector_call("connector_secret_get", R"({"id":"c-1","extra":[]})").has_value());
  auto unknown = read_connector_call("connector_frobnicate", "{}");
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().json, R"("unknown command connector_frobnicate")");
}

// A save's text is read where it stands; what it is and where it is in the
// object are judged as in a tree of the arguments.
TEST_F(CommandTable, TheBytesOfASaveAsTheArgumentsGiveThem) {
  const std::string start = "{" + std::string(kClosed) + R"(,"path":"/a",)";
  const std::string rest = R"(,"ifMatch":null,"ifNoneMatch":false})";
  const std::string network = R"({"kind":"network")";
  const std::string invalid = R"({"kind":"invalid","status":null,"message":"invalid base64: )";
  const std::pair<std::string, std::string> cases[] = {
      // Decoded, then sent (to a port where nothing listens).
      {start + R"("bytesBase64":"aGVsbG8=")" + rest, network},
      {start + R"("bytesBase64":"a\/8=")" + rest, network},
      {start + R"("bytesBase64":"")" + rest, network},
      // The first of two members counts, as in the tree.
      {start + R"("bytesBase64":"AAAA","bytesBase64":5)" + rest, network},
      {start + R"("bytesBase64":5,"bytesBase64":"AAAA")" + rest,
       R"("invalid args `bytesBase64` for command `connector_write`: invalid type: integer `5`, expected a string")"},
      // Refused before anything is sent.
      {start + R"("bytesBase64":"aGVsbG8")" + rest, invalid},
      {start + R"("bytesBase64":"aGVs bG8=")" + rest, invalid},
      {start + R"("bytesBase64":null)" + rest,
       R"("invalid args `bytesBase64` for command `connector_write`: invalid type: null, expected a string")"},
      {start + R"("ifMatch":null,"ifNoneMatch":false})",
       R"("invalid args `bytesBase64` for command `connector_write`: command connector_write missing required key bytesBase64")"},
      // The arguments' other faults come first, in the order they are read.
      {start + R"("bytesBase64":"aGVsbG8","ifMatch":null})",
       R"("invalid args `ifNoneMatch` for command `connector_write`: command connector_write missing required key ifNoneMatch")"},
      {start + R"("bytesBase64":"aGVsbG8=")" + rest.substr(0, rest.size() - 1), R"("invalid arguments: )"},
      {start + R"("bytesBase64":"aGVsbG8=)", R"("invalid arguments: )"},
  };
  for (const auto& [args, answer] : cases) {
    auto r = run("connector_write", args);
    ASSERT_FALSE(r.has_value()) << args;
    EXPECT_TRUE(r.error().json.starts_with(answer)) << args << "\n" << r.error().json;
  }
}

TEST_F(CommandTable, ResultsAndConnectorErrorsAsJson) {
  auto deleted = run("connector_delete", "{" + std::string(kClosed) + R"(,"path":"/"})");
  ASSERT_FALSE(deleted.has_value());
  EXPECT_TRUE(deleted.error().connector_error);
  EXPECT_EQ(deleted.error().json, R"({"kind":"invalid","status":null,"message":"the root folder cannot be deleted"})");

  auto net = run("connector_write",
                 "{" + std::string(kClosed) + R"(,"path":"/a","bytesBase64":"AAAA","ifMatch":null,"ifNoneMatch":false})");
  ASSERT_FALSE(net.has_value());
  EXPECT_TRUE(net.error().json.starts_with(R"({"kind":"network","status":null,"message":")")) << net.error().json;

  EXPECT_EQ(run("connector_store_load", "{}").value(), "null");
  EXPECT_EQ(run("connector_store_save", R"({"json":"{\"version\":1,\"a\":{\"token\":\"x\"}}"})").value(), "null");
  EXPECT_EQ(run("connector_store_load", "{}").value(), R"("{\n  \"a\": {},\n  \"version\": 1\n}")");
  auto bad = run("connector_store_save", R"({"json":"{"})");
  ASSERT_FALSE(bad.has_value());
  EXPECT_TRUE(bad.error().json.starts_with(R"({"kind":"invalid","status":null,"message":"invalid records: )"));
  // Without a credential store every secret command fails as storage.
  auto secret = run("connector_secret_set", R"({"id":"c-1","secret":"x"})");
  ASSERT_FALSE(secret.has_value());
  EXPECT_TRUE(secret.error().json.starts_with(R"({"kind":"storage")"));
}

}  // namespace
}  // namespace dravo::connectors
