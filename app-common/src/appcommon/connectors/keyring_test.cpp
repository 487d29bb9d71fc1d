// Secrets in a real secret service. The Keyring tests run on a private
// session bus with an unlocked GNOME Keyring (tests/with-keyring.sh); the
// NoBus tests run with no session bus at all.
#include <gtest/gtest.h>

#include "appcommon/connectors/commands.hpp"
#include "appcommon/connectors/server_fixture.hpp"

namespace dravo::connectors {
namespace {

using testing::run_command;

std::string secret_tool_lookup(const std::string& id) {
  return run_command("timeout 30 secret-tool lookup service 'Corvane connections' account '" + id + "' 2>/dev/null");
}

class Keyring : public ::testing::Test {
 protected:
  Keyring()
      : state_(std::filesystem::temp_directory_path() / "dravo-keyring-data",
               std::make_shared<CredentialSecretStore>(),
               testing::server_work().empty() ? std::string() : (testing::server_work() / "ca.pem").string()) {}
  ConnectorState state_;
};

TEST_F(Keyring, SetGetDelete) {
  const std::string id = "c-123e4567-e89b-12d3-a456-426614174000";
  ASSERT_TRUE(connector_secret_set(state_, id, "p\xC3\xA4ss word").has_value());
  EXPECT_EQ(secret_tool_lookup(id), "p\xC3\xA4ss word");
  ASSERT_TRUE(connector_secret_set(state_, id, "replaced").has_value());
  EXPECT_EQ(secret_tool_lookup(id), "replaced");
  EXPECT_EQ(credential_secret_get(id).value(), "replaced");
  // The page never reads a connection's secret back.
  auto refused = connector_secret_get(state_, id);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind, ConnectorErrorKind::Invalid);

  ASSERT_TRUE(connector_secret_delete(state_, id).has_value());
  EXPECT_EQ(secret_tool_lookup(id), "");
  EXPECT_EQ(credential_secret_get(id).value(), std::nullopt);
  EXPECT_TRUE(connector_secret_delete(state_, id).has_value()) << "deleting what is not there is no error";
}

TEST_F(Keyring, AssistantKeys) {
  EXPECT_EQ(connector_secret_get(state_, "corvane-ai-never-stored").value(), std::nullopt);
  ASSERT_TRUE(connector_secret_set(state_, "corvane-ai-mistral", "key-1").has_value());
  EXPECT_EQ(connector_secret_get(state_, "corvane-ai-mistral").value(), "key-1");
  ASSERT_TRUE(connector_secret_delete(state_, "corvane-ai-mistral").has_value());
  EXPECT_EQ(connector_secret_get(state_, "corvane-ai-mistral").value(), std::nullopt);
}

TEST_F(Keyring, InvalidIdsNeverReachTheStore) {
  for (const std::string& id : {std::string(65, 'a'), std::string("a.b"), std::string()}) {
    for (auto r : {credential_secret_set(id, "x"), credential_secret_delete(id)}) {
      ASSERT_FALSE(r.has_value());
      EXPECT_EQ(r.error().kind, ConnectorErrorKind::Invalid);
    }
    EXPECT_EQ(credential_secret_get(id).error().kind, ConnectorErrorKind::Invalid);
  }
  EXPECT_EQ(secret_tool_lookup("a.b"), "");
}

TEST_F(Keyring, TargetWithOnlyItsConnectionIdListsTheProtectedFolder) {
  if (testing::server_work().empty()) GTEST_SKIP() << "needs the WebDAV test server";
  ASSERT_TRUE(connector_secret_set(state_, "c-team", "s3cret-pass").has_value());
  ConnectorTarget t;
  t.base_url = testing::server_origin() + "/dav";
  t.root_path = "protected";
  t.auth = AuthBasic{"ann", ""};
  t.connection_id = "c-team";
  auto listed = connector_list(state_, "main", t, "/");
  EXPECT_TRUE(listed.has_value()) << listed.error().message;
  ASSERT_TRUE(connector_secret_delete(state_, "c-team").has_value());
  auto unknown = connector_list(state_, "other", t, "/");
  ASSERT_FALSE(unknown.has_value());
  EXPECT_EQ(unknown.error().kind, ConnectorErrorKind::Auth);
  EXPECT_EQ(unknown.error().status, std::nullopt);
}

// The keyring locked: a removal that leaves the secret in place is a
// failure, never success. It leaves the private keyring locked (nothing here
// can unlock it without a prompt), so it stays the last of these tests.
TEST_F(Keyring, RemovingFromALockedKeyringFailsAndKeepsTheSecret) {
  const std::string id = "corvane-ai-locked";
  ASSERT_TRUE(connector_secret_set(state_, id, "key-2").has_value());
  const std::string bus = "busctl --user call org.freedesktop.secrets /org/freedesktop/secrets org.freedesktop.Secret.Service ";
  const std::string items = bus + "SearchItems 'a{ss}' 2 service 'Corvane connections' account " + id + " | cut -d' ' -f1-3 | tr -d '\\n'";
  run_command(bus + "Lock ao 1 /org/freedesktop/secrets/collection/login >/dev/null 2>&1");
  ASSERT_EQ(run_command(items), "aoao 0 1") << "the item is listed as locked";
  auto removed = connector_secret_delete(state_, id);
  ASSERT_FALSE(removed.has_value());
  EXPECT_EQ(removed.error().kind, ConnectorErrorKind::Storage);
  EXPECT_EQ(removed.error().message, "the secret was not removed: the keyring is locked");
  EXPECT_EQ(run_command(items), "aoao 0 1") << "the secret stays";
}

TEST(NoBus, EveryCallIsStorage) {
  ConnectorState state(std::filesystem::temp_directory_path() / "dravo-nobus-data",
                       std::make_shared<CredentialSecretStore>());
  auto get = connector_secret_get(state, "corvane-ai-x");
  ASSERT_FALSE(get.has_value());
  EXPECT_EQ(get.error().kind, ConnectorErrorKind::Storage);
  EXPECT_FALSE(get.error().message.empty());
  auto set = connector_secret_set(state, "c-1", "x");
  ASSERT_FALSE(set.has_value());
  EXPECT_EQ(set.error().kind, ConnectorErrorKind::Storage);
  auto del = connector_secret_delete(state, "c-1");
  ASSERT_FALSE(del.has_value());
  EXPECT_EQ(del.error().kind, ConnectorErrorKind::Storage);
  // Said as the user knows it, not in the bus's words.
  for (const auto* message : {&get.error().message, &set.error().message, &del.error().message})
    EXPECT_EQ(*message, "the system keyring is not available (no secret service is running)");
  // A target that needs the store fails as storage too, never as success.
  ConnectorTarget t;
  t.base_url = "https://127.0.0.1:1/dav";
  t.auth = AuthBearer{""};
  t.connection_id = "c-1";
  EXPECT_EQ(connector_stat(state, "main", t, "/").error().kind, ConnectorErrorKind::Storage);
}

}  // namespace
}  // namespace dravo::connectors
