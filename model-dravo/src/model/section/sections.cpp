/*
 * Keeps the id lists of sections matching the slide order, with no state between calls. repair
 * accepts any mismatch and rebuilds every list from the slide order, while insert_at and remove_at
 * edit one list by position and so need lists already in step. place_moved_slide sits between
 * them: it edits locally, asks check, and repairs only on failure. move and remove change only the
 * sections; the caller applies the answered order or deletions to its slides.
 */
#include "model/section/sections.hpp"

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
  // A break leaves only the inner loop, so later sections may still match, but skipped ids keep
  // the cursor below the total: slides 1,2,3 against [1,9] and [2,3] end with 3 matched of 4. The
  // second test catches leftover slides.
  if (at == total && total == slides.size()) return {};
  return std::unexpected(ModelError::invalid_sections("sections must hold every slide once, in slide order"));
}

namespace {

constexpr std::size_t kFewStrays = 32;

// For each slide the first section holding it, found by walking the slides
// and the sections' ids side by side, when they differ only by a few slides
// that no section holds (new ones) and a few ids that no slide has (deleted
// ones): the usual case after slides were added or removed. False when the
// two differ otherwise; `found` is then to be worked out another way.
bool walk_in_step(std::span<const Section> sections, std::span<const NodeId> slides,
                  std::vector<std::optional<std::size_t>>& found) {
  // Sized before any early return, because repair fills this same vector by index after a false
  // answer.
  found.assign(slides.size(), std::nullopt);
  std::vector<NodeId> stray_slides, stray_entries;
  std::size_t si = 0, k = 0;
  // Steps past finished and empty sections, so that si and k name a real id or si equals the
  // section count; the reads through k rely on it.
  auto settle = [&] {
    while (si < sections.size() && k == sections[si].slide_ids.size()) {
      ++si;
      k = 0;
    }
  };
  auto next_entry = [&]() -> std::optional<NodeId> {
    std::size_t s2 = si, k2 = k + 1;
    while (s2 < sections.size() && k2 >= sections[s2].slide_ids.size()) {
      ++s2;
      k2 = 0;
    }
    if (s2 == sections.size()) return std::nullopt;
    return sections[s2].slide_ids[k2];
  };
  for (std::size_t i = 0; i < slides.size();) {
    settle();
    if (stray_slides.size() + stray_entries.size() > kFewStrays) return false;
    if (si == sections.size()) {
      stray_slides.push_back(slides[i++]);
    } else if (sections[si].slide_ids[k] == slides[i]) {
      found[i++] = si;
      ++k;
    } else if (next_entry() == slides[i]) {
      // The slide matches the following id, so the current one is taken as deleted; i stays for
      // the next pass. Two deleted ids in a row defeat this: ids 1,7,8,2 against slides 1,2 set
      // slide 2 aside, leave id 2 over, and the final search answers false.
      stray_entries.push_back(sections[si].slide_ids[k++]);
    } else {
      stray_slides.push_back(slides[i++]);
    }
  }
  for (settle(); si < sections.size(); settle()) {
    stray_entries.push_back(sections[si].slide_ids[k++]);
    if (stray_entries.size() > kFewStrays) return false;
  }
  // The strays must really be strays: no slide has a stray id, no section
  // holds a stray slide.
  for (NodeId id : stray_entries)
    if (std::find(slides.begin(), slides.end(), id) != slides.end()) return false;
  for (NodeId id : stray_slides)
    for (const Section& sec : sections)
      if (std::find(sec.slide_ids.begin(), sec.slide_ids.end(), id) != sec.slide_ids.end()) return false;
  return true;
}

}  // namespace

void repair(std::vector<Section>& sections, std::span<const NodeId> slides) {
  if (sections.empty()) return;
  std::vector<std::optional<std::size_t>> found;
  if (!walk_in_step(sections, slides, found)) {
    std::unordered_map<NodeId, std::size_t> first;
    for (std::size_t si = 0; si < sections.size(); ++si)
      for (NodeId id : sections[si].slide_ids) first.emplace(id, si);
    for (std::size_t i = 0; i < slides.size(); ++i) {
      auto it = first.find(slides[i]);
      found[i] = it == first.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
  }
  std::vector<std::vector<NodeId>> rebuilt(sections.size());
  for (std::size_t i = 0; i < sections.size(); ++i) rebuilt[i].reserve(sections[i].slide_ids.size() + 1);
  std::size_t previous = 0;
  for (std::size_t i = 0; i < slides.size(); ++i) {
    // The pick never goes down, which keeps sections consecutive. With A [1,2], B [3] and slides
    // 3,1,2, slide 3 picks B, and 1 and 2 follow it there; A stays, empty. A new slide joins its
    // predecessor's section, or section 0 at the front.
    const std::size_t pick = found[i] && *found[i] >= previous ? *found[i] : previous;
    rebuilt[pick].push_back(slides[i]);
    previous = pick;
  }
  for (std::size_t i = 0; i < sections.size(); ++i) sections[i].slide_ids = std::move(rebuilt[i]);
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
      // Splits the section at the slide: [1,2,3] with first 2 leaves [1] and gives the new section
      // [2,3]. The tail is copied before the erase below, which invalidates the iterator.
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
  // After the erase, the insert puts the section exactly at its target index: moving 0 to 2 turns
  // A,B,C into B,C,A.
  sections.erase(sections.begin() + static_cast<std::ptrdiff_t>(from));
  sections.insert(sections.begin() + static_cast<std::ptrdiff_t>(to), std::move(moving));

  std::vector<std::size_t> order;
  // Each slide position is used once, and untaken ones follow at the end, so the order is a full
  // permutation and the caller can move every slide out by it. Sections [3],[1,2] over slides
  // 1,2,3 give 2,0,1.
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

// Needs at least one section, and slides already in the new order with target inside it.
void place_moved_slide(std::vector<Section>& sections, std::span<const NodeId> slides, std::size_t target) {
  const NodeId id = slides[target];
  for (Section& s : sections) std::erase(s.slide_ids, id);
  std::size_t into = 0;
  if (target > 0) into = section_of(sections, slides[target - 1]).value_or(0);
  // Right behind the slide before it (first in its section when it is
  // first), which is where the repair would put it.
  auto& ids = sections[into].slide_ids;
  auto at = target > 0 ? std::find(ids.begin(), ids.end(), slides[target - 1]) : ids.end();
  // Reaching the end of the ids has two meanings: target 0, which goes to the front, or a
  // predecessor in no section, which appends to section 0.
  ids.insert(at == ids.end() ? (target > 0 ? ids.end() : ids.begin()) : at + 1, id);
  if (!check(sections, slides)) repair(sections, slides);
}

bool counts_match(std::span<const Section> sections, std::size_t slide_count) {
  std::size_t total = 0;
  for (const Section& s : sections) total += s.slide_ids.size();
  return total == slide_count;
}

std::optional<std::size_t> section_at(std::span<const Section> sections, std::size_t index) {
  for (std::size_t i = 0; i < sections.size(); ++i) {
    // An empty section never passes this test: with sizes 2,0,3, index 2 becomes 0, skips the
    // empty one and answers section 2.
    if (index < sections[i].slide_ids.size()) return i;
    index -= sections[i].slide_ids.size();
  }
  return std::nullopt;
}

void insert_at(std::vector<Section>& sections, std::size_t index, NodeId id) {
  if (sections.empty()) return;
  if (index == 0) {
    auto& ids = sections[0].slide_ids;
    ids.insert(ids.begin(), id);
    return;
  }
  // Searching for the preceding slide decides borders: with sizes 2,3, index 2 looks for position
  // 1 and extends the first section, not the second. Index 0 is handled above because the
  // subtraction would wrap.
  std::size_t before = index - 1;
  for (Section& s : sections) {
    if (before < s.slide_ids.size()) {
      s.slide_ids.insert(s.slide_ids.begin() + static_cast<std::ptrdiff_t>(before + 1), id);
      return;
    }
    before -= s.slide_ids.size();
  }
  sections.back().slide_ids.push_back(id);
}

// The index counts in the order before the removal, so a move calls this first and insert_at
// second, whose target counts without the slide. An index past all ids changes nothing.
void remove_at(std::vector<Section>& sections, std::size_t index) {
  for (Section& s : sections) {
    if (index < s.slide_ids.size()) {
      s.slide_ids.erase(s.slide_ids.begin() + static_cast<std::ptrdiff_t>(index));
      return;
    }
    index -= s.slide_ids.size();
  }
}

}  // namespace dravo::section_ids
