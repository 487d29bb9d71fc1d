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
