#pragma once
// What the connector commands share for the life of the process: the secret
// store, the data directory with the lock that serialises the connection
// list file, the HTTP client once built, and the secrets each window's
// targets carried. Made by the application shell once its data directory
// is known, and owned by it.

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "appcommon/connectors/secrets.hpp"
#include "http/client.hpp"

namespace dravo::connectors {

struct ConnectorState {
  // `ca_file`: a PEM file of authorities to trust instead of the system's
  // (a test server's own authority); empty in the running program.
  ConnectorState(std::filesystem::path data_dir, std::shared_ptr<SecretStore> secret_store, std::string ca_file = {})
      : secrets(std::move(secret_store)), data_directory(std::move(data_dir)), trusted_ca_file(std::move(ca_file)) {}

  std::shared_ptr<SecretStore> secrets;
  std::filesystem::path data_directory;
  // Held for each whole read or write of the connection list file.
  std::mutex store_mutex;

  const std::string trusted_ca_file;
  // Guards the client slot only; never held while a request runs.
  std::mutex client_mutex;
  std::optional<http::Client> client;

  SessionSecrets session_secrets;
};

}  // namespace dravo::connectors
