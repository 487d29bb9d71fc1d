/*
 * Runs the session commands for recent files and recovery entries and answers each with JSON text
 * or an error text. run_session_command picks the command by name, reads its arguments and calls
 * the matching function. Those functions take the store's lock before they ask for its directory,
 * and hold it while they read or change what is stored there. A command with nothing to return
 * answers with the JSON text "null".
 */
#include "appcommon/session/commands.hpp"

#include <algorithm>

#include "appcommon/session/recent.hpp"
#include "appcommon/session/recovery.hpp"
#include "appcommon/store/atomic_file.hpp"
#include "base/try.hpp"

namespace dravo::session {

namespace {

// Arguments that are not an object are treated like an object without the key, so the caller
// reports the key as missing.
const json::JsonValue* find_arg(const json::JsonValue& args, std::string_view key) {
  return args.is_object() ? args.find(key) : nullptr;
}

std::string missing(std::string_view command, std::string_view key) {
  return "command " + std::string(command) + " missing required key " + std::string(key);
}

std::string invalid(std::string_view command, std::string_view key, std::string_view reader_text) {
  return "command " + std::string(command) + ": invalid value for " + std::string(key) + ": " +
         std::string(reader_text);
}

}  // namespace

CommandReply recent_list_command(SessionStore& store) {
  auto lock = store.lock();
  // The directory is asked for with the lock in hand, so the lock must be taken first and stay
  // alive through the load.
  auto list = load_recent_list(store.directory(lock));
  if (!list) return std::unexpected(list.error().text());
  return write_recent_list_json(*list);
}

CommandReply recent_clear_command(SessionStore& store) {
  auto lock = store.lock();
  if (auto removed = store::store_remove(store.directory(lock), kRecentKey); !removed)
    return std::unexpected(removed.error().text());
  return std::string("null");
}

CommandReply recovery_put_command(SessionStore& store, const RecoveryEntry& entry) {
  auto lock = store.lock();
  if (auto stored = store_recovery_entry(store.directory(lock), entry); !stored)
    return std::unexpected(stored.error().text());
  return std::string("null");
}

// Has three outcomes: a failed load is an error, an id with no entry is a successful "null", and a
// found entry is written as JSON.
CommandReply recovery_get_command(SessionStore& store, std::string_view id) {
  auto lock = store.lock();
  auto entry = load_recovery_entry(store.directory(lock), id);
  if (!entry) return std::unexpected(entry.error().text());
  if (!*entry) return std::string("null");
  return write_recovery_entry_json(**entry);
}

CommandReply recovery_list_command(SessionStore& store, std::span<const std::string> held_by_others) {
  std::vector<RecoverySummary> summaries;
  {
    auto lock = store.lock();
    auto listed = list_recovery_summaries(store.directory(lock));
    if (!listed) return std::unexpected(listed.error().text());
    summaries = std::move(*listed);
  }
  // Drops the entries that other holders have: with a, b and c stored and b held elsewhere, the
  // reply lists a and c. Nothing is removed from the store.
  std::erase_if(summaries, [&](const RecoverySummary& s) {
    return std::ranges::find(held_by_others, s.id) != held_by_others.end();
  });
  return write_recovery_summaries_json(summaries);
}

CommandReply recovery_remove_command(SessionStore& store, std::string_view id) {
  auto lock = store.lock();
  if (auto removed = remove_recovery_entry(store.directory(lock), id); !removed)
    return std::unexpected(removed.error().text());
  return std::string("null");
}

// Keeps two failures apart: a missing key, and a value that is there but cannot be read, whose
// text carries the reader's own message.
std::expected<RecoveryEntry, std::string> read_entry_arg(std::string_view command, const json::JsonValue& args) {
  const json::JsonValue* v = find_arg(args, "entry");
  if (!v) return std::unexpected(missing(command, "entry"));
  auto entry = read_recovery_entry_tree(*v);
  if (!entry) return std::unexpected(invalid(command, "entry", entry.error().text()));
  return std::move(*entry);
}

std::expected<std::string, std::string> read_id_arg(std::string_view command, const json::JsonValue& args) {
  const json::JsonValue* v = find_arg(args, "id");
  if (!v) return std::unexpected(missing(command, "id"));
  // Only a JSON string is taken; a number is refused with its type named, not converted.
  if (!v->is_string()) return std::unexpected(invalid(command, "id", "invalid type: " + json::describe(*v) + ", expected a string"));
  return v->as_string();
}

// An empty optional means only that the name is none of these commands, so the caller can try
// elsewhere. A known command that fails, bad arguments included, gives a filled optional that
// holds the error.
std::optional<CommandReply> run_session_command(std::string_view command, SessionStore& store,
                                                const RecoveryHolders& holders, const std::string& label,
                                                const json::JsonValue& args) {
  if (command == "recent_list") return recent_list_command(store);
  if (command == "recent_clear") return recent_clear_command(store);
  if (command == "recovery_put") {
    auto entry = TRY(read_entry_arg(command, args));
    // Registered before the entry is stored, so that once it is in the store its id already has
    // this label as holder and recovery_list can leave it out for other labels. This needs the id,
    // so the argument must have been read successfully first.
    holders.register_holder(entry.id, label);
    return recovery_put_command(store, entry);
  }
  if (command == "recovery_get") {
    auto id = TRY(read_id_arg(command, args));
    return recovery_get_command(store, id);
  }
  if (command == "recovery_list") {
    // Collected before recovery_list_command takes the store's lock, so the holders are not
    // queried while that lock is held.
    const std::vector<std::string> held = holders.held_by_others(label);
    return recovery_list_command(store, held);
  }
  if (command == "recovery_remove") {
    auto id = TRY(read_id_arg(command, args));
    return recovery_remove_command(store, id);
  }
  return std::nullopt;
}

}  // namespace dravo::session
