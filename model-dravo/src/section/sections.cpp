#include "section/sections.hpp"

#include <unordered_map>


namespace dravo::section_ids {

namespace {

bool holds(const Section& s, NodeId id) {
  return std::find(s.slide_ids.begin(), s.slide_ids.end(), id) != s.slide_ids.end();
}

// The index of the first section holding the id.
std::optional<std::size_t> section_of(std::span<const Section> sections, NodeId id) {
  for (std::size_t i = 0; i < sections.size(); ++i)
    if (holds(sections[i], id)) return i;
  return std::nullopt;
}

}  // namespace

std::expected<void, ModelError> check(std::span<const Section> sections, std::span<const NodeId> slides) {
  if (sections.empty()) return {};
  std::size_t at = 0;
  for (const Section& s : sections) {
    for (NodeId id : s.slide_ids) {
      if (at >= slides.size() || slides[at] != id) break;
      ++at;
    }
  }
  std::size_t total = 0;
  for (const Section& s : sections) total += s.slide_ids.size();
  if (at == total && total == slides.size()) return {};
  return std::unexpected(ModelError::invalid_sections("sections must hold every slide once, in slide order"));
}

namespace {

// Whether the sections hold their ids in slide order with only some slides
// left out (the usual case after slides were added): each section id then
// matches the next slide that has it.
bool sections_in_order(std::span<const Section> sections, std::span<const NodeId> slides) {
  std::size_t at = 0;
  for (const Section& s : sections) {
    for (NodeId id : s.slide_ids) {
      while (at < slides.size() && slides[at] != id) ++at;
      if (at == slides.size()) return false;
      ++at;
    }
  }
  return true;
}

}  // namespace

void repair(std::vector<Section>& sections, std::span<const NodeId> slides) {
  if (sections.empty()) return;
  if (sections_in_order(sections, slides)) {
    // A slide matched by a section id stays in that section; one matched by
    // none is in no section and joins its predecessor's.
    std::vector<std::vector<NodeId>> rebuilt(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) rebuilt[i].reserve(sections[i].slide_ids.size());
    std::size_t si = 0, k = 0, pick = 0;
    for (NodeId id : slides) {
      while (si < sections.size() && k == sections[si].slide_ids.size()) {
        ++si;
        k = 0;
      }
      if (si < sections.size() && sections[si].slide_ids[k] == id) {
        pick = si;
        ++k;
      }
      rebuilt[pick].push_back(id);
    }
    for (std::size_t i = 0; i < sections.size(); ++i) sections[i].slide_ids = std::move(rebuilt[i]);
    return;
  }
  std::unordered_map<NodeId, std::size_t> first;
  for (std::size_t si = 0; si < sections.size(); ++si)
    for (NodeId id : sections[si].slide_ids) first.emplace(id, si);
  std::vector<std::size_t> chosen;
  chosen.reserve(slides.size());
  std::size_t previous = 0;
  for (NodeId id : slides) {
    auto it = first.find(id);
    std::size_t pick = it != first.end() && it->second >= previous ? it->second : previous;
    chosen.push_back(pick);
    previous = pick;
  }
  for (Section& s : sections) s.slide_ids.clear();
  for (std::size_t i = 0; i < slides.size(); ++i) sections[chosen[i]].slide_ids.push_back(slides[i]);
}

std::expected<std::size_t, ModelError> add(std::vector<Section>& sections, std::span<const NodeId> slides,
                                           std::string name, std::optional<NodeId> first) {
  if (slides.empty()) {
    if (first) return std::unexpected(ModelError::unknown_slide(*first));
    sections.push_back(Section{std::move(name), {}});
    return sections.size() - 1;
  }
  if (first) {
    auto pos = std::find(slides.begin(), slides.end(), *first);
    if (pos == slides.end()) return std::unexpected(ModelError::unknown_slide(*first));
    if (!sections.empty()) {
      const std::size_t si = section_of(sections, *first).value_or(0);
      auto& ids = sections[si].slide_ids;
      auto at = std::find(ids.begin(), ids.end(), *first);
      if (at == ids.end()) at = ids.begin();  // not in it: position 0
      Section fresh{std::move(name), std::vector<NodeId>(at, ids.end())};
      ids.erase(at, ids.end());
      sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(si + 1), std::move(fresh));
      return si + 1;
    }
    if (pos == slides.begin()) {
      sections.push_back(Section{std::move(name), std::vector<NodeId>(slides.begin(), slides.end())});
      return 0;
    }
    sections.push_back(Section{std::string(kDefaultSectionName), std::vector<NodeId>(slides.begin(), pos)});
    sections.push_back(Section{std::move(name), std::vector<NodeId>(pos, slides.end())});
    return 1;
  }
  if (sections.empty())
    sections.push_back(Section{std::string(kDefaultSectionName), std::vector<NodeId>(slides.begin(), slides.end())});
  sections.push_back(Section{std::move(name), {}});
  return sections.size() - 1;
}

std::expected<std::vector<std::size_t>, ModelError> move(std::vector<Section>& sections,
                                                         std::span<const NodeId> slides, std::size_t from,
                                                         std::size_t to) {
  if (from >= sections.size() || to >= sections.size())
    return std::unexpected(
        ModelError::invalid_sections("section index out of range 0.." + std::to_string(sections.size())));
  Section moving = std::move(sections[from]);
  sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(from));
  sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));

  std::vector<std::size_t> order;
  std::vector<bool> taken(slides.size(), false);
  for (const Section& s : sections) {
    for (NodeId id : s.slide_ids) {
      for (std::size_t i = 0; i < slides.size(); ++i) {
        if (!taken[i] && slides[i] == id) {
          taken[i] = true;
          order.push_back(i);
          break;
        }
      }
    }
  }
  for (std::size_t i = 0; i < slides.size(); ++i)
    if (!taken[i]) order.push_back(i);
  return order;
}

std::expected<std::vector<NodeId>, ModelError> remove(std::vector<Section>& sections, std::size_t index, bool keep) {
  if (index >= sections.size())
    return std::unexpected(ModelError::invalid_sections("no section " + std::to_string(index)));
  Section gone = std::move(sections[index]);
  sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(index));
  if (!keep) return std::move(gone.slide_ids);
  if (!sections.empty()) {
    if (index > 0) {
      auto& before = sections[index - 1].slide_ids;
      before.insert(before.end(), gone.slide_ids.begin(), gone.slide_ids.end());
    } else {
      auto& first = sections[0].slide_ids;
      first.insert(first.begin(), gone.slide_ids.begin(), gone.slide_ids.end());
    }
  }
  return std::vector<NodeId>{};
}

void place_moved_slide(std::vector<Section>& sections, std::span<const NodeId> slides, std::size_t target) {
  const NodeId id = slides[target];
  for (Section& s : sections) std::erase(s.slide_ids, id);
  std::size_t into = 0;
  if (target > 0) into = section_of(sections, slides[target - 1]).value_or(0);
  // Right behind the slide before it (first in its section when it is
  // first), which is where the repair would put it.
  auto& ids = sections[into].slide_ids;
  auto at = target > 0 ? std::find(ids.begin(), ids.end(), slides[target - 1]) : ids.end();
  ids.insert(at == ids.end() ? (target > 0 ? ids.end() : ids.begin()) : at + 1, id);
  if (!check(sections, slides)) repair(sections, slides);
}

}  // namespace dravo::section_ids
