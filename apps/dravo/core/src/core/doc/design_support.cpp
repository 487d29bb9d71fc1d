#include "core/doc/design_support.hpp"

#include <array>

#include "base/try.hpp"
#include "base/utf8.hpp"
#include "model/presentation/node_ids.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::core {

RestoreDesign design_snapshot(const Presentation& p) {
  return RestoreDesign{p.theme, p.master, p.layouts, p.designs};
}

void put_back_design(Presentation& p, const RestoreDesign& snapshot) {
  p.theme = *snapshot.theme;
  p.master = *snapshot.master;
  p.layouts = snapshot.layouts;
  if (snapshot.designs) p.designs = *snapshot.designs;
}

std::string placeholder_kind_label(PlaceholderKind kind) {
  static constexpr std::array<std::string_view, 10> kLabels = {
      "Title", "CenteredTitle", "Subtitle", "Body", "Picture", "Chart", "Table", "DateTime", "Footer", "SlideNumber"};
  const auto i = static_cast<std::size_t>(kind);
  return std::string(i < kLabels.size() ? kLabels[i] : "Placeholder");
}

std::string layout_text(const LayoutKind& kind) { return layout_kind_text(kind); }

namespace {

bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::string trim_white(std::string_view text) {
  // Walk the characters once: the first and the end of the last that is
  // not white space.
  std::size_t first = text.size(), end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = decode_utf8(text, i);
    if (!is_white_space(c.cp)) {
      if (first == text.size()) first = i;
      end = i + c.length;
    }
    i += c.length;
  }
  if (first >= end) return {};
  return std::string(text.substr(first, end - first));
}

std::expected<Layout*, CoreError> find_target_layout(Presentation& p, const LayoutKind& kind) {
  const std::size_t i = TRY(layout_reference_index(p.layouts, kind));
  return &p.layouts[i];
}

std::expected<std::vector<PlaceholderDef>*, CoreError> target_placeholders(Presentation& p, const DesignTarget& target) {
  if (const auto* kind = std::get_if<LayoutRef>(&target)) {
    Layout* layout = TRY(find_target_layout(p, kind->kind));
    return &layout->placeholders;
  }
  return &p.master.placeholders;
}

std::optional<std::size_t> placeholder_position(const std::vector<PlaceholderDef>& placeholders, PlaceholderKind kind,
                                                std::optional<std::uint32_t> idx) {
  for (std::size_t i = 0; i < placeholders.size(); ++i)
    if (placeholders[i].kind == kind && (!idx || placeholders[i].idx == *idx)) return i;
  return std::nullopt;
}

CoreError ids_exhausted(const IdsExhausted& e) { return invalid_command(ids_exhausted_message(e)); }

std::expected<void, CoreError> renumber_design_shapes(Presentation& p, std::vector<Shape>& shapes,
                                                      std::map<NodeId, NodeId>& map) {
  for (Shape& s : shapes) {
    std::vector<NodeId> before;
    collect_node_ids(std::span<const Shape>(&s, 1), before);
    if (auto numbered = assign_shape_ids(p, s); !numbered) return std::unexpected(ids_exhausted(numbered.error()));
    std::vector<NodeId> after;
    collect_node_ids(std::span<const Shape>(&s, 1), after);
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) map[before[i]] = after[i];
  }
  return {};
}

}  // namespace dravo::core
