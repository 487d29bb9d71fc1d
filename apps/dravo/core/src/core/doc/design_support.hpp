#pragma once
// What the design commands share: the copy of the whole design that serves
// as their inverse, the master or layout a command names, how messages name
// placeholder kinds and layouts, and the trimming of names.

#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/choices/targets.hpp"
#include "core/doc/edit_support.hpp"

namespace dravo::core {

// restoreDesign with copies of the theme, master, layout list and designs.
RestoreDesign design_snapshot(const Presentation& p);
// Puts the snapshot's design back in place (a failure after the snapshot).
void put_back_design(Presentation& p, const RestoreDesign& snapshot);

// "Title", "CenteredTitle", "Subtitle", "Body", "Picture", "Chart",
// "Table", "DateTime", "Footer", "SlideNumber".
std::string placeholder_kind_label(PlaceholderKind kind);

// The reference as messages write it ("titleOnly", "custom:Agenda").
std::string layout_text(const LayoutKind& kind);

// Without Unicode white space at either end.
std::string trim_white(std::string_view text);

// The first layout with the reference ("unknown layout {}").
std::expected<Layout*, CoreError> find_target_layout(Presentation& p, const LayoutKind& kind);

// The master's placeholders, or those of the first layout with the
// reference ("unknown layout {}").
std::expected<std::vector<PlaceholderDef>*, CoreError> target_placeholders(Presentation& p, const DesignTarget& target);

// The position of the first placeholder of the kind (and the idx, when
// given), or none.
std::optional<std::size_t> placeholder_position(const std::vector<PlaceholderDef>& placeholders, PlaceholderKind kind,
                                                std::optional<std::uint32_t> idx);

// The refusal of an id counter that has run out.
CoreError ids_exhausted(const IdsExhausted& e);

// Gives every shape of the list (group members after their group) a fresh
// id and, when unnamed, its default name; the old id to new id pairs go to
// `map`. Changes nothing of a shape it cannot number.
std::expected<void, CoreError> renumber_design_shapes(Presentation& p, std::vector<Shape>& shapes,
                                                      std::map<NodeId, NodeId>& map);

}  // namespace dravo::core
