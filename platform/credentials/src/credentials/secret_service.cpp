#include "credentials/secret_service.hpp"

#include <libsecret/secret.h>

namespace dravo::credentials {

namespace {

// Items are matched by their attributes alone, so entries that other tools
// made with the same two attributes (secret-tool store) are found too.
const SecretSchema* schema() {
  static const SecretSchema s = {
      "dev.corvane.dravo.Connection",
      SECRET_SCHEMA_DONT_MATCH_NAME,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &s;
}

// Nobody to ask: no session bus to reach, or no secret service on it (none
// running and none that the bus can start).
bool no_secret_service(const GError* error) {
  if (error->domain == G_DBUS_ERROR)
    switch (error->code) {
      case G_DBUS_ERROR_SERVICE_UNKNOWN:
      case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
      case G_DBUS_ERROR_NO_SERVER:
      case G_DBUS_ERROR_FILE_NOT_FOUND:
      case G_DBUS_ERROR_DISCONNECTED:
      case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
      case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
      case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
      case G_DBUS_ERROR_SPAWN_FAILED: return true;
      default: return false;
    }
  if (error->domain == G_IO_ERROR)
    return error->code == G_IO_ERROR_NOT_FOUND || error->code == G_IO_ERROR_CONNECTION_REFUSED ||
           error->code == G_IO_ERROR_NOT_SUPPORTED || error->code == G_IO_ERROR_CLOSED;
  return false;
}

Failure take(GError* error, const char* fallback) {
  if (!error) return Failure{fallback};
  Failure f{no_secret_service(error) ? std::string(kKeyringUnavailable)
                                     : std::string(error->message ? error->message : fallback)};
  g_error_free(error);
  return f;
}

}  // namespace

std::expected<std::optional<std::string>, Failure> secret_lookup(std::string_view service, std::string_view account) {
  const std::string s(service), a(account);
  GError* error = nullptr;
  gchar* secret =
      secret_password_lookup_sync(schema(), nullptr, &error, "service", s.c_str(), "account", a.c_str(), nullptr);
  if (error) {
    if (secret) secret_password_free(secret);
    return std::unexpected(take(error, "the secret service failed"));
  }
  if (!secret) return std::optional<std::string>{};
  std::string out(secret);
  secret_password_free(secret);
  return std::optional<std::string>(std::move(out));
}

std::expected<void, Failure> secret_store(std::string_view service, std::string_view account, std::string_view label,
                                          std::string_view secret) {
  const std::string s(service), a(account), l(label), p(secret);
  GError* error = nullptr;
  const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, l.c_str(), p.c_str(), nullptr,
                                                 &error, "service", s.c_str(), "account", a.c_str(), nullptr);
  if (error || !ok) return std::unexpected(take(error, "the secret service did not store the secret"));
  return {};
}

std::expected<void, Failure> secret_remove(std::string_view service, std::string_view account) {
  const std::string s(service), a(account);
  GError* error = nullptr;
  (void)secret_password_clear_sync(schema(), nullptr, &error, "service", s.c_str(), "account", a.c_str(), nullptr);
  if (error) return std::unexpected(take(error, "the secret service failed"));
  // An item of a locked keyring is not removed, and no error says so: it is
  // looked for among all items, locked ones included, without unlocking.
  GList* left = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &error, "service", s.c_str(),
                                            "account", a.c_str(), nullptr);
  if (error) return std::unexpected(take(error, "the secret service failed"));
  const bool kept = left != nullptr;
  g_list_free_full(left, g_object_unref);
  if (kept) return std::unexpected(Failure{"the secret was not removed: the keyring is locked"});
  return {};
}

}  // namespace dravo::credentials
