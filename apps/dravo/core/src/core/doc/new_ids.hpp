#pragma once
// Ids of the nodes an edit command creates, and new shapes built from their
// descriptions. A requested id is absent (drawn from the document's
// counter), negative (a temporary id of the page: drawn from the counter and
// reported in the patch's id map) or explicit (kept, if no node has it).

#include <cstdint>
#include <expected>
#include <optional>
#include <set>

#include "core/doc/edit_support.hpp"
#include "model/shape/new_shape.hpp"

namespace dravo::core {

// Kept by one command while it creates nodes. Whether an id is already in
// the document is asked of the document itself (node_id_in_use), which
// looks only where that id was seen.
struct NewIdContext {
  std::set<NodeId> given;           // handed out by this command so far
  std::set<std::int64_t> temporary; // temporary ids this command has seen
};

NewIdContext new_id_context(const Presentation& p);

// The real id for a requested one: "temporary id {} used twice", "id {} is
// already in use", or the counter run out. Ids drawn from the counter stay
// drawn when a later step fails.
std::expected<NodeId, CoreError> resolve_new_id(NewIdContext& context, Presentation& p, ChangeRecorder& recorder,
                                                std::optional<std::int64_t> requested);

// The same for a new shape, which may not be given id 0: a shape with id 0
// is one not numbered yet, which the next numbering pass of its slide would
// give another id ("id 0 is not a shape id").
std::expected<NodeId, CoreError> resolve_new_shape_id(NewIdContext& context, Presentation& p, ChangeRecorder& recorder,
                                                      std::optional<std::int64_t> requested);

// The node an edit command names: ids of zero or more as they are; a
// negative one must be a temporary id given earlier in the same command or
// compound ("unknown temporary id {}"), so that one step can add a slide and
// then fill it.
std::expected<NodeId, CoreError> resolve_reference(const ChangeRecorder& recorder, std::int64_t id);

// A connector end of a new shape with a real shape id: ids of zero or more
// are kept; a negative one must be a temporary id resolved earlier in the
// same command ("unknown temporary id {}").
std::expected<std::optional<Attach>, CoreError> resolve_attach(const ChangeRecorder& recorder,
                                                               const std::optional<NewAttach>& attach);

// Builds the shape (a group's members recursively, in order) with real ids,
// checking its frame, the media it names, its table and chart data. Only
// builds: the caller inserts it.
std::expected<Shape, CoreError> build_new_shape(Presentation& p, const NewShape& spec, NewIdContext& context,
                                                ChangeRecorder& recorder);

// Whether a link target is a URL whose text, trimmed of white space, is
// empty.
bool is_blank_url(const Hyperlink& link);

}  // namespace dravo::core
