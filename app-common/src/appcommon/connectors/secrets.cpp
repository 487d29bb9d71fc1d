#include "appcommon/connectors/secrets.hpp"

#include "base/try.hpp"
#include "coremodel/color/quoted_text.hpp"
#include "credentials/secret_service.hpp"

namespace dravo::connectors {

namespace {

ConnectorError storage(const credentials::Failure& f) { return make_error(ConnectorErrorKind::Storage, f.message); }

}  // namespace

std::expected<void, ConnectorError> check_secret_id(std::string_view id) {
  bool ok = !id.empty() && id.size() <= 64;
  for (const char c : id)
    ok = ok && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_');
  if (!ok) return std::unexpected(make_error(ConnectorErrorKind::Invalid, "invalid connection id " + quoted_text(id)));
  return {};
}

std::expected<SecretEntry, ConnectorError> connection_secret_entry(std::string_view id) {
  TRY(check_secret_id(id));
  return SecretEntry{std::string(kSecretService), std::string(id)};
}

std::expected<std::optional<std::string>, ConnectorError> credential_secret_get(std::string_view id) {
  const SecretEntry e = TRY(connection_secret_entry(id));
  auto r = credentials::secret_lookup(e.service, e.account);
  if (!r) return std::unexpected(storage(r.error()));
  return std::move(*r);
}

std::expected<void, ConnectorError> credential_secret_set(std::string_view id, std::string_view secret) {
  const SecretEntry e = TRY(connection_secret_entry(id));
  auto r = credentials::secret_store(e.service, e.account, "Corvane Dravo: " + e.account, secret);
  if (!r) return std::unexpected(storage(r.error()));
  return {};
}

std::expected<void, ConnectorError> credential_secret_delete(std::string_view id) {
  const SecretEntry e = TRY(connection_secret_entry(id));
  auto r = credentials::secret_remove(e.service, e.account);
  if (!r) return std::unexpected(storage(r.error()));
  return {};
}

void SessionSecrets::remember(std::string_view window, std::string_view connection_id, std::string_view secret) {
  std::lock_guard lock(mutex_);
  auto w = by_window_.find(window);
  if (w == by_window_.end()) w = by_window_.emplace(std::string(window), std::map<std::string, std::string, std::less<>>{}).first;
  w->second.insert_or_assign(std::string(connection_id), std::string(secret));
}

std::optional<std::string> SessionSecrets::find(std::string_view window, std::string_view connection_id) const {
  std::lock_guard lock(mutex_);
  const auto w = by_window_.find(window);
  if (w == by_window_.end()) return std::nullopt;
  const auto s = w->second.find(connection_id);
  if (s == w->second.end()) return std::nullopt;
  return s->second;
}

void SessionSecrets::forget(std::string_view window, std::string_view connection_id) {
  std::lock_guard lock(mutex_);
  const auto w = by_window_.find(window);
  if (w == by_window_.end()) return;
  if (const auto s = w->second.find(connection_id); s != w->second.end()) w->second.erase(s);
}

void SessionSecrets::drop_window(std::string_view window) {
  std::lock_guard lock(mutex_);
  if (const auto w = by_window_.find(window); w != by_window_.end()) by_window_.erase(w);
}

}  // namespace dravo::connectors
