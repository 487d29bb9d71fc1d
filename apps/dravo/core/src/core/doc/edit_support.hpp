#pragma once
// Small pieces shared by the edit-command handlers: error builders, the
// slide copies taken before an edit, the ids a document uses, and the
// checks several handlers make on their payloads.

#include <cstdint>
#include <expected>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/command/dravo_command.hpp"
#include "core/command/dravo_command_make.hpp"
#include "core/doc/core_error.hpp"
#include "core/doc/patch.hpp"
#include "model/ids/model_error.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::core {

using EditResult = std::expected<DravoCommand, CoreError>;

// InvalidCommand with a fixed text.
CoreError invalid_command(std::string text);
// A model refusal, its message unchanged, as InvalidCommand.
CoreError model_error_text(const ModelError& e);

std::string decimal(std::uint64_t v);
std::string decimal_signed(std::int64_t v);

// Raises the next-id counter past the slide's id, its shapes' ids (into
// groups) and its animations' ids.
void reserve_slide_ids(Presentation& p, const Slide& slide);

// The slides holding the shapes, each once, in the order of the first shape
// each holds; UnknownShape with the first id found on no slide.
std::expected<std::vector<NodeId>, CoreError> shape_slide_ids(const Presentation& p,
                                                              const std::vector<NodeId>& shapes);

// Copies of the named slides (UnknownSlide for the first missing one).
std::expected<std::vector<Slide>, CoreError> snapshot_slides(const Presentation& p, const std::vector<NodeId>& ids);

// A frame's own check: "shape size must not be negative", "rotation must be
// finite".
std::expected<void, CoreError> check_transform(const Transform& t);

// The number of shapes, members at every depth included.
std::size_t count_shapes(const std::vector<Shape>& shapes);
// Every shape id, a group before its members, members in list order.
void collect_shape_ids(const std::vector<Shape>& shapes, std::vector<NodeId>& out);

// The position of the first layout a reference names; refused with
// "unknown layout {}" (the reference's text form).
std::expected<std::size_t, CoreError> layout_reference_index(const std::vector<Layout>& layouts, const LayoutKind& kind);

// Ids of the slides whose layout reference is the kind (names byte for
// byte), in slide order.
std::vector<NodeId> slides_using_layout(const std::vector<Slide>& slides, const LayoutKind& kind);
// Copies of the date, footer and slide-number placeholders, in list order.
std::vector<Shape> footer_placeholder_copies(const std::vector<Shape>& shapes);
// Positions in from..to (to excluded) whose shape has no id yet (0).
std::vector<std::size_t> unassigned_shape_positions(const std::vector<Shape>& shapes, std::size_t from, std::size_t to);

// Every media id the document refers to: pictures, charts' workbooks,
// clips and posters (on slides, master, layouts and designs), picture
// backgrounds and transition sounds.
std::vector<std::uint32_t> document_media_ids(const Presentation& p);

inline DravoCommand compound_command(std::vector<DravoCommand> commands) {
  return make_compound(std::move(commands));
}

}  // namespace dravo::core
