#pragma once
// The bodies of the shell's recent-list and recovery commands. Each answers
// the page's call with JSON text, or fails with the display text of its
// error, which the bridge hands to the page as one JSON string.
//
// The window registry's record of which window last stored which recovery
// document is reached through RecoveryHolders; the registry's lock and the
// store's are never held together: the holder is registered (or the other
// windows' ids are fetched) before the store's lock is taken.

#include <expected>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "json/value.hpp"
#include "appcommon/session/records.hpp"
#include "appcommon/session/session_store.hpp"

namespace dravo::session {

using CommandReply = std::expected<std::string, std::string>;

struct RecoveryHolders {
  // The window (by label) now holds the recovery document id.
  std::function<void(const std::string& id, const std::string& label)> register_holder;
  // The ids held by windows other than the labelled one.
  std::function<std::vector<std::string>(const std::string& label)> held_by_others;
};

CommandReply recent_list_command(SessionStore& store);
// Forgets the recent list: its file goes (a missing file is no error).
CommandReply recent_clear_command(SessionStore& store);
// Stores the snapshot (the holder was registered by the caller).
CommandReply recovery_put_command(SessionStore& store, const RecoveryEntry& entry);
CommandReply recovery_get_command(SessionStore& store, std::string_view id);
// Every snapshot on disk but those of the given ids, newest first.
CommandReply recovery_list_command(SessionStore& store, std::span<const std::string> held_by_others);
CommandReply recovery_remove_command(SessionStore& store, std::string_view id);

// The page's arguments. A missing or ill-typed argument fails the call
// before the body runs, with the bridge's argument text naming the command
// and the key.
std::expected<RecoveryEntry, std::string> read_entry_arg(std::string_view command, const json::JsonValue& args);
std::expected<std::string, std::string> read_id_arg(std::string_view command, const json::JsonValue& args);

// Runs one of "recent_list", "recent_clear", "recovery_put", "recovery_get", "recovery_list"
// and "recovery_remove" for the window with the label; none for any other
// command name.
std::optional<CommandReply> run_session_command(std::string_view command, SessionStore& store,
                                                const RecoveryHolders& holders, const std::string& label,
                                                const json::JsonValue& args);

}  // namespace dravo::session
