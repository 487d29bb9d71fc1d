#pragma once
// Secrets of connections and of the assistant's providers: the store the
// connector commands reach them through, the desktop's credential store
// behind it, and the secrets a window's targets carried in this session.

#include <expected>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "appcommon/connectors/connector_types.hpp"

namespace dravo::connectors {

inline constexpr std::string_view kSecretService = "Corvane connections";
// Ids of the assistant's provider keys begin with this.
inline constexpr std::string_view kAssistantSecretPrefix = "corvane-ai-";

// get, set and delete of one secret by id. Implementations block.
class SecretStore {
 public:
  virtual ~SecretStore() = default;
  virtual std::expected<std::optional<std::string>, ConnectorError> get(std::string_view id) = 0;
  virtual std::expected<void, ConnectorError> set(std::string_view id, std::string_view secret) = 0;
  virtual std::expected<void, ConnectorError> remove(std::string_view id) = 0;
};

// Ids: 1 to 64 of A-Z a-z 0-9 "-" "_"; otherwise kind invalid,
// "invalid connection id " and the quoted id.
std::expected<void, ConnectorError> check_secret_id(std::string_view id);

// The credential-store entry of an id: service "Corvane connections",
// account = the id.
struct SecretEntry {
  std::string service;
  std::string account;
};
std::expected<SecretEntry, ConnectorError> connection_secret_entry(std::string_view id);

std::expected<std::optional<std::string>, ConnectorError> credential_secret_get(std::string_view id);
std::expected<void, ConnectorError> credential_secret_set(std::string_view id, std::string_view secret);
std::expected<void, ConnectorError> credential_secret_delete(std::string_view id);

// The desktop's secret service; holds no state of its own.
class CredentialSecretStore final : public SecretStore {
 public:
  std::expected<std::optional<std::string>, ConnectorError> get(std::string_view id) override {
    return credential_secret_get(id);
  }
  std::expected<void, ConnectorError> set(std::string_view id, std::string_view secret) override {
    return credential_secret_set(id, secret);
  }
  std::expected<void, ConnectorError> remove(std::string_view id) override { return credential_secret_delete(id); }
};

// The passwords and tokens that each window's targets carried, by
// connection id, kept in memory only: a later target of the same window
// with an empty secret is filled from here. Dropped with the window, or for
// one connection when its server answers 401.
class SessionSecrets {
 public:
  void remember(std::string_view window, std::string_view connection_id, std::string_view secret);
  std::optional<std::string> find(std::string_view window, std::string_view connection_id) const;
  void forget(std::string_view window, std::string_view connection_id);
  void drop_window(std::string_view window);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> by_window_;
};

}  // namespace dravo::connectors
