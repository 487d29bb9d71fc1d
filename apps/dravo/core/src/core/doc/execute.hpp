#pragma once
// Running one edit command on a document: the change recording around the
// command dispatcher, the repair of sections and custom shows that single
// handlers leave to it, and the patch built from what changed.

#include <expected>

#include "core/command/dravo_command.hpp"
#include "core/doc/core_error.hpp"
#include "core/doc/patch.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::core {

// Validates and applies one command, returning its inverse, or fails and
// leaves the document as it was. Records changed slides, temporary ids and
// the changed parts in the recorder.
using EditDispatch = std::expected<DravoCommand, CoreError> (*)(Presentation&, const DravoCommand&,
                                                                 ChangeRecorder&);

// The document core's own dispatcher: runs "compound" (each sub-command
// through apply_recorded with this dispatcher) and every other kind with the
// handler of its family.
std::expected<DravoCommand, CoreError> apply_edit_command(Presentation& p, const DravoCommand& command,
                                                          ChangeRecorder& recorder);

// The sub-commands in order, each through apply_recorded with `dispatch`;
// when one fails, the inverses so far are applied last first, through
// `rollback` (`dispatch` when none is given), and its error returned (an
// inverse failing there, which is a fault, sets the recorder's
// rollback_failed). The inverse: a compound of the
// inverses in reverse order.
std::expected<DravoCommand, CoreError> run_compound(Presentation& p, const Compound& compound,
                                                    ChangeRecorder& recorder, EditDispatch dispatch,
                                                    EditDispatch rollback = nullptr);

// The dispatcher's result, with the sections repaired (every slide in
// exactly one section) and custom shows pruned of deleted slides; when a
// repair changed anything, the inverse also puts back what was there before.
// Section commands and compounds get no repair of their own.
std::expected<DravoCommand, CoreError> apply_recorded(Presentation& p, const DravoCommand& command,
                                                      ChangeRecorder& recorder, EditDispatch dispatch);

// Whether the command's handler adds, removes or moves slides one at a
// time and records that itself (ChangeRecorder::slide_order_changed and
// deleted_slides): its patch needs no comparison of the slide lists.
bool keeps_slide_list_record(CommandKind kind);

// Those handlers also keep the document's order text (slide_order) in
// step, one step per slide added, removed or moved, for up to this many
// slides in one command; past it they drop it, and the patch writes the
// order anew. Any other change to the slide list drops it (apply_recorded).
inline constexpr std::size_t kOrderStepsAtMost = 16;

// Whether the sections are none, or hold as many ids as there are slides
// (which every edit leaves them: every slide once, in order). Those
// handlers then keep the sections in step themselves, in place, and their
// inverses put them back exactly; otherwise the sections are repaired
// after them.
bool sections_kept_by_handler(const Presentation& p);

struct ExecutedCommand {
  Patch patch;
  DravoCommand inverse;
};

// apply_recorded with a fresh recorder, and the patch of what changed.
std::expected<ExecutedCommand, CoreError> execute_command(Presentation& p, const DravoCommand& command,
                                                          EditDispatch dispatch);
// The same for a command its caller drops once it succeeded (an entry of
// the history): through the core's own dispatcher, a handler may then move
// what the command holds into the document instead of copying it (see
// ChangeRecorder::consumable). On failure the command is left whole.
std::expected<ExecutedCommand, CoreError> execute_command(Presentation& p, DravoCommand&& command,
                                                          EditDispatch dispatch);

}  // namespace dravo::core
