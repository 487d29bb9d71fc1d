#pragma once
// Secrets in the desktop's secret service (GNOME Keyring, KWallet's bridge)
// through libsecret. An item is found by two attributes, "service" and
// "account"; its secret is text. The calls block on the session bus and run
// on a worker thread, never on the event loop.
//
// No session bus or no secret service on it is a Failure saying that the
// keyring is not available; a locked or missing keyring or a refused call is
// one with the service's description. Nothing ever falls back to a file.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace dravo::credentials {

struct Failure {
  std::string message;
};

// The failure's message when there is no secret service to ask (no session
// bus, or none running on it): said in the user's words, not the bus's.
inline constexpr std::string_view kKeyringUnavailable =
    "the system keyring is not available (no secret service is running)";

// The secret of (service, account), or none when there is no such item.
std::expected<std::optional<std::string>, Failure> secret_lookup(std::string_view service, std::string_view account);

// Creates the item or replaces its secret; `label` is what keyring browsers show.
std::expected<void, Failure> secret_store(std::string_view service, std::string_view account, std::string_view label,
                                          std::string_view secret);

// Removes the item; an item that does not exist is no failure, one that is
// still there afterwards (its keyring locked) is.
std::expected<void, Failure> secret_remove(std::string_view service, std::string_view account);

}  // namespace dravo::credentials
