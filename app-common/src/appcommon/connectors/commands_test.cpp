// Connector commands that fail, or complete their target, before any
// server answers. The target points at a closed port on the loopback
// address, so a command that sent a request would fail as network.
#include "appcommon/connectors/commands.hpp"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

namespace dravo::connectors {
namespace {

class MemorySecretStore final : public SecretStore {
 public:
  std::expected<std::optional<std::string>, ConnectorError> get(std::string_view id) override {
    ++gets;
    const auto it = secrets.find(std::string(id));
    if (it == secrets.end()) return std::optional<std::string>{};
    return it->second;
  }
  std::expected<void, ConnectorError> set(std::string_view id, std::string_view secret) override {
    secrets[std::string(id)] = std::string(secret);
    return {};
  }
  std::expected<void, ConnectorError> remove(std::string_view id) override {
    secrets.erase(std::string(id));
    return {};
  }
  std::map<std::string, std::string> secrets;
  int gets = 0;
};

class OfflineCommands : public ::testing::Test {
 protected:
  OfflineCommands()
      : store_(std::make_shared<MemorySecretStore>()),
        state_(std::filesystem::temp_directory_path() / "dravo-offline-commands", store_) {}

  static ConnectorTarget closed_port(ConnectorAuth auth = AuthNone{}) {
    ConnectorTarget t;
    t.base_url = "https://127.0.0.1:1/dav";
    t.auth = std::move(auth);
    return t;
  }
  std::shared_ptr<MemorySecretStore> store_;
  ConnectorState state_;
};

TEST_F(OfflineCommands, DeletingTheRootIsRefusedBeforeAnyRequest) {
  for (std::string_view path : {"", "/", ".", "//./"}) {
    auto r = connector_delete(state_, "main", closed_port(), path);
    ASSERT_FALSE(r.has_value());
    EXPECT_EQ(r.error(), make_error(ConnectorErrorKind::Invalid, "the root folder cannot be deleted")) << path;
  }
  auto dotdot = connector_delete(state_, "main", closed_port(), "a/..");
  ASSERT_FALSE(dotdot.has_value());
  EXPECT_EQ(dotdot.error(), make_error(ConnectorErrorKind::Invalid, "invalid path \"a/..\""));
}

TEST_F(OfflineCommands, BadServerUrlComesFirst) {
  ConnectorTarget t = closed_port();
  t.base_url = "ftp://h";
  t.root_path = "../x";
  auto r = connector_list(state_, "main", t, "/a/../b");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error(), make_error(ConnectorErrorKind::Invalid, "not an http(s) URL: \"ftp://h\""));
  t.base_url = "http://h";
  auto w = connector_write(state_, "main", t, "/a/../b", "AAAA", std::nullopt, false);
  ASSERT_FALSE(w.has_value());
  EXPECT_EQ(w.error().kind, ConnectorErrorKind::Insecure);
  EXPECT_FALSE(state_.client.has_value()) << "no client is built for an address that is refused";
}

TEST_F(OfflineCommands, Base64IsCheckedBeforeAnyRequest) {
  for (std::string_view text : {"AAA", "AA==x", "A*A=", "QQ"}) {
    auto r = connector_write(state_, "main", closed_port(), "/a.pptx", text, std::nullopt, false);
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_EQ(r.error().kind, ConnectorErrorKind::Invalid) << text;
    EXPECT_TRUE(r.error().message.starts_with("invalid base64: ")) << r.error().message;
  }
}

TEST_F(OfflineCommands, HeaderValuesCannotAddHeaders) {
  auto tag = connector_write(state_, "main", closed_port(), "/a.pptx", "AAAA", "\"x\"\r\nX-Evil: 1", false);
  ASSERT_FALSE(tag.has_value());
  EXPECT_EQ(tag.error(), make_error(ConnectorErrorKind::Invalid, "invalid value of the If-Match header"));
  auto token = connector_list(state_, "main", closed_port(AuthBearer{"t\nX-Evil: 1"}), "/");
  ASSERT_FALSE(token.has_value());
  EXPECT_EQ(token.error(), make_error(ConnectorErrorKind::Invalid, "invalid value of the Authorization header"));
  EXPECT_EQ(token.error().message.find("Evil"), std::string::npos);
}

TEST_F(OfflineCommands, ClosedPortIsNetwork) {
  auto r = connector_stat(state_, "main", closed_port(), "/");
  ASSERT_FALSE(r.has_value());
  EXPECT_EQ(r.error().kind, ConnectorErrorKind::Network);
  EXPECT_EQ(r.error().status, std::nullopt);
  EXPECT_FALSE(r.error().message.empty());
}

TEST_F(OfflineCommands, ConnectionIdCompletesAnEmptySecret) {
  ConnectorTarget empty = closed_port(AuthBasic{"ann", ""});
  empty.connection_id = "c-1";
  // Nothing known: auth, no status, and nothing is sent.
  auto none = connector_stat(state_, "main", empty, "/");
  ASSERT_FALSE(none.has_value());
  EXPECT_EQ(none.error().kind, ConnectorErrorKind::Auth);
  EXPECT_EQ(none.error().status, std::nullopt);
  EXPECT_EQ(store_->gets, 1);

  // A target of this window that carried the password: remembered for it.
  ConnectorTarget full = empty;
  std::get<AuthBasic>(full.auth).password = "pw";
  EXPECT_EQ(connector_stat(state_, "main", full, "/").error().kind, ConnectorErrorKind::Network);
  EXPECT_EQ(connector_stat(state_, "main", empty, "/").error().kind, ConnectorErrorKind::Network);
  auto ctx = connector_context(state_, "main", empty);
  ASSERT_TRUE(ctx.has_value());
  EXPECT_EQ(std::get<AuthBasic>(ctx->auth).password, "pw");
  // Another window does not see it.
  EXPECT_EQ(connector_stat(state_, "doc-2", empty, "/").error().kind, ConnectorErrorKind::Auth);
  state_.session_secrets.drop_window("main");
  EXPECT_EQ(connector_stat(state_, "main", empty, "/").error().kind, ConnectorErrorKind::Auth);

  // The credential store is asked next.
  store_->secrets["c-1"] = "from-keyring";
  auto stored = connector_context(state_, "doc-2", empty);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(std::get<AuthBasic>(stored->auth).password, "from-keyring");

  ConnectorTarget bearer = closed_port(AuthBearer{""});
  bearer.connection_id = "c-1";
  auto b = connector_context(state_, "main", bearer);
  ASSERT_TRUE(b.has_value());
  EXPECT_EQ(std::get<AuthBearer>(b->auth).token, "from-keyring");

  ConnectorTarget bad_id = empty;
  bad_id.connection_id = "a.b";
  EXPECT_EQ(connector_stat(state_, "main", bad_id, "/").error().kind, ConnectorErrorKind::Invalid);
}

TEST_F(OfflineCommands, SecretIds) {
  const std::string uuid_id = "c-123e4567-e89b-12d3-a456-426614174000";
  ASSERT_EQ(uuid_id.size(), 38u);
  EXPECT_TRUE(connector_secret_set(state_, uuid_id, "x").has_value());
  EXPECT_TRUE(connector_secret_delete(state_, uuid_id).has_value());
  for (const std::string& id : {std::string(65, 'a'), std::string("a.b"), std::string(""), std::string("c d"),
                               std::string("\xC3\xA4")}) {
    auto r = connector_secret_set(state_, id, "x");
    ASSERT_FALSE(r.has_value()) << id;
    EXPECT_EQ(r.error().kind, ConnectorErrorKind::Invalid);
    EXPECT_TRUE(r.error().message.starts_with("invalid connection id \"")) << r.error().message;
    EXPECT_FALSE(connector_secret_get(state_, id).has_value());
    EXPECT_FALSE(connector_secret_delete(state_, id).has_value());
  }
  EXPECT_TRUE(connector_secret_set(state_, std::string(64, 'a'), "x").has_value());
}

TEST_F(OfflineCommands, PageReadsOnlyAssistantKeys) {
  store_->secrets["c-1"] = "connection password";
  store_->secrets["corvane-ai-mistral"] = "key";
  auto conn = connector_secret_get(state_, "c-1");
  ASSERT_FALSE(conn.has_value());
  EXPECT_EQ(conn.error().kind, ConnectorErrorKind::Invalid);
  EXPECT_EQ(conn.error().message.find("connection password"), std::string::npos);
  EXPECT_EQ(connector_secret_get(state_, "corvane-ai-mistral").value(), "key");
  EXPECT_EQ(connector_secret_get(state_, "corvane-ai-none").value(), std::nullopt);
}

}  // namespace
}  // namespace dravo::connectors
