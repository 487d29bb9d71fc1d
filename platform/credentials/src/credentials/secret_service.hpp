#pragma once
// Secrets in the desktop's secret service (GNOME Keyring, KWallet's bridge)
// through libsecret. An item is found by two attributes, "service" and
// "account"; its secret is text. The calls block on the session bus and run
// on a worker thread, never on the event loop.
//
// No session bus, a locked or missing keyring, or a refused call is a
// Failure with the service's description; nothing ever falls back to a file.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace dravo::credentials {

struct Failure {
  std::string message;
};

// The secret of (service, account), or none when there is no such item.
std::expected<std::optional<std::string>, Failure> secret_lookup(std::string_view service, std::string_view account);

// Creates the item or replaces its secret; `label` is what keyring browsers show.
std::expected<void, Failure> secret_store(std::string_view service, std::string_view account, std::string_view label,
                                          std::string_view secret);

// Removes the item; an item that does not exist is no failure, one that is
// still there afterwards (its keyring locked) is.
std::expected<void, Failure> secret_remove(std::string_view service, std::string_view account);

}  // namespace dravo::credentials
