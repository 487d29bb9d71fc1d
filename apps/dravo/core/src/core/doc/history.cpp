#include "core/doc/history.hpp"

#include <utility>

#include "base/try.hpp"
#include "core/doc/dispatch.hpp"

namespace dravo::core {
namespace {

// Drops the oldest entries past the limit; a saved point among them is lost,
// a deeper one moves down with the rest.
void trim(DocumentCore& core) {
  if (core.undo.size() <= core.history_limit) return;
  const std::uint64_t n = core.undo.size() - core.history_limit;
  core.undo.erase(core.undo.begin(), core.undo.begin() + static_cast<std::ptrdiff_t>(n));
  core.saved_valid = core.saved_valid && core.saved_depth >= n;
  core.saved_depth -= core.saved_valid ? n : 0;
  if (core.pending_save) {
    auto& pending = *core.pending_save;
    pending.valid = pending.valid && pending.depth >= n;
    pending.depth -= pending.valid ? n : 0;
  }
}

}  // namespace

bool can_undo(const DocumentCore& core) { return !core.undo.empty(); }
bool can_redo(const DocumentCore& core) { return !core.redo.empty(); }
bool is_dirty(const DocumentCore& core) { return !core.saved_valid || core.undo.size() != core.saved_depth; }

Envelope envelope_of(const DocumentCore& core, Patch patch) {
  return Envelope{core.revision, std::move(patch), can_undo(core), can_redo(core), is_dirty(core)};
}

std::expected<Envelope, CoreError> apply_command(DocumentCore& core, const DravoCommand& command) {
  auto done = TRY(execute_command(core.document.presentation, command, sent_command_dispatch(core.services.dispatch)));
  // Undone edits beyond the saved point are discarded with the redo stack.
  if (core.saved_valid && core.saved_depth > core.undo.size()) core.saved_valid = false;
  if (core.pending_save && core.pending_save->valid && core.pending_save->depth > core.undo.size())
    core.pending_save->valid = false;
  core.redo.clear();
  core.undo.push_back(std::move(done.inverse));
  trim(core);
  ++core.revision;
  return envelope_of(core, std::move(done.patch));
}

std::expected<std::optional<Envelope>, CoreError> undo_command(DocumentCore& core) {
  if (core.undo.empty()) return std::optional<Envelope>{};
  DravoCommand entry = std::move(core.undo.back());
  core.undo.pop_back();
  auto done = execute_command(core.document.presentation, std::move(entry), core.services.dispatch);
  if (!done) {
    core.undo.push_back(std::move(entry));
    return std::unexpected(std::move(done).error());
  }
  core.redo.push_back(std::move(done->inverse));
  ++core.revision;
  return std::optional<Envelope>(envelope_of(core, std::move(done->patch)));
}

std::expected<std::optional<Envelope>, CoreError> redo_command(DocumentCore& core) {
  if (core.redo.empty()) return std::optional<Envelope>{};
  DravoCommand entry = std::move(core.redo.back());
  core.redo.pop_back();
  auto done = execute_command(core.document.presentation, std::move(entry), core.services.dispatch);
  if (!done) {
    core.redo.push_back(std::move(entry));
    return std::unexpected(std::move(done).error());
  }
  core.undo.push_back(std::move(done->inverse));
  trim(core);
  ++core.revision;
  return std::optional<Envelope>(envelope_of(core, std::move(done->patch)));
}

void replace_document(DocumentCore& core, OpenDocument document) {
  core.document = std::move(document);
  core.undo.clear();
  core.redo.clear();
  core.saved_valid = true;
  core.saved_depth = 0;
  core.pending_save.reset();
  ++core.revision;
}

void note_saved_written(DocumentCore& core) {
  core.pending_save = DocumentCore::PendingSave{true, core.undo.size()};
}

DocumentStateReply mark_saved(DocumentCore& core, std::optional<std::string> name) {
  if (name) core.document.name = std::move(name);
  if (core.pending_save) {
    core.saved_valid = core.pending_save->valid;
    core.saved_depth = core.pending_save->depth;
    core.pending_save.reset();
  } else {
    core.saved_valid = true;
    core.saved_depth = core.undo.size();
  }
  return document_state(core);
}

DocumentStateReply document_state(const DocumentCore& core) {
  return DocumentStateReply{is_dirty(core), core.revision, core.document.name};
}

}  // namespace dravo::core
