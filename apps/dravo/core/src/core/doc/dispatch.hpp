#pragma once
// The edit-command dispatch: each kind goes to the handler of its family
// through one table, which has a handler for every kind.
// apply_edit_command itself is declared in execute.hpp.
//
// Commands sent by the page take one more gate: the six kinds that the core
// builds as inverses (restoring slides, slide content, slide size, design,
// media, and removing media) could plant repeated ids, bad tables or
// dangling media when they come from outside, so after such a command the
// document must still pass the load check and keep every media reference
// stored, else the command is undone and refused.

#include "core/doc/edit_support.hpp"
#include "core/doc/execute.hpp"

namespace dravo::core {

using EditHandler = EditResult (*)(Presentation&, const DravoCommand&, ChangeRecorder&);

// The handler of the kind.
EditHandler edit_handler(CommandKind kind);

// apply_edit_command for a command that came from the page ("apply"), at
// any depth of a compound.
EditResult apply_sent_command(Presentation& p, const DravoCommand& command, ChangeRecorder& recorder);

// The dispatcher that "apply" uses with the core's dispatcher: the gated
// one for the core's own, any other (a test's) as it is.
EditDispatch sent_command_dispatch(EditDispatch dispatch);

}  // namespace dravo::core
