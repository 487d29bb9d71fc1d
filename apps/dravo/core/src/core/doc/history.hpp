#pragma once
// The history of a document core: applying, undoing and redoing edit
// commands, installing whole documents and marking the saved point.
//
// The dirty flag is never stored: the document is dirty when the saved point
// is not valid or the undo stack's length differs from its depth. A new edit
// made while undone edits lie beyond the saved point loses it, and so does
// trimming the oldest entries past it.

#include <expected>
#include <optional>
#include <string>
#include <variant>

#include "core/doc/core_error.hpp"
#include "core/doc/document_core.hpp"
#include "core/doc/patch.hpp"

namespace dravo::core {

bool can_undo(const DocumentCore& core);
bool can_redo(const DocumentCore& core);
bool is_dirty(const DocumentCore& core);

// An envelope of the given patch with the core's revision and flags.
Envelope envelope_of(const DocumentCore& core, Patch patch);

// Runs the command; on success the redo stack is emptied, the inverse
// pushed (the oldest entries past the limit dropped), the revision raised.
// On failure nothing changes.
std::expected<Envelope, CoreError> apply_command(DocumentCore& core, const DravoCommand& command);

// Nothing to do (an empty stack) is no error: the result then holds none.
std::expected<std::optional<Envelope>, CoreError> undo_command(DocumentCore& core);
std::expected<std::optional<Envelope>, CoreError> redo_command(DocumentCore& core);

// Installs the document: stacks emptied, saved at depth 0, revision + 1.
void replace_document(DocumentCore& core, OpenDocument document);

// Records that the document was written as it stood at this moment: the
// point a following mark_saved installs.
void note_saved_written(DocumentCore& core);

struct DocumentStateReply {
  bool dirty = false;
  std::uint64_t revision = 0;
  std::optional<std::string> name;
  friend bool operator==(const DocumentStateReply&, const DocumentStateReply&) = default;
};

// A given name replaces the document's. The saved point becomes the one
// note_saved_written recorded since the last mark_saved or installed
// document, as the history has moved it since; without one, the current
// undo depth.
DocumentStateReply mark_saved(DocumentCore& core, std::optional<std::string> name);

DocumentStateReply document_state(const DocumentCore& core);

}  // namespace dravo::core
