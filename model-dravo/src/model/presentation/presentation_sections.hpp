#pragma once
// The section edits of a presentation: its section list kept in step with
// its slide order (see section/sections.hpp for the rules).

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/ids/model_error.hpp"
#include "model/ids/node_id.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo {

std::expected<void, ModelError> check_sections(const Presentation& p);
void repair_sections(Presentation& p);
std::expected<std::size_t, ModelError> add_section(Presentation& p, std::string name, std::optional<NodeId> first);
std::expected<void, ModelError> move_section(Presentation& p, std::size_t from, std::size_t to);
// The deleted slides with the positions they had (empty when kept).
std::expected<std::vector<std::pair<std::size_t, Slide>>, ModelError> remove_section(Presentation& p,
                                                                                     std::size_t index, bool keep);
std::expected<void, ModelError> move_slide(Presentation& p, NodeId id, std::size_t target);

}  // namespace dravo
