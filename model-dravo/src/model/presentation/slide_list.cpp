/*
 * Reorders and removes slides by shifting the pointers in `boxes_`, so the slides that stay keep
 * their addresses. Moving ignores positions outside the list, while taking relies on its caller
 * for valid, ascending, distinct indices. Comparison goes by the slides' values, not their boxes.
 */
#include "model/presentation/slide_list.hpp"

#include <algorithm>
#include <cstring>

namespace dravo {

void SlideList::move(std::size_t from, std::size_t to) {
  if (from >= boxes_.size() || to >= boxes_.size() || from == to) return;
  Slide* const moving = boxes_[from];
  Slide** const base = boxes_.data();
  if (from < to)
    std::memmove(base + from, base + from + 1, (to - from) * sizeof(Slide*));
  else
    std::memmove(base + to + 1, base + to, (from - to) * sizeof(Slide*));
  base[to] = moving;
}

std::vector<Slide> SlideList::take(const std::vector<std::size_t>& indices) {
  std::vector<Slide> taken;
  taken.reserve(indices.size());
  if (indices.empty()) return taken;
  // The boxes left close up behind the first one taken, a stretch between
  // two taken ones at a time.
  Slide** const base = boxes_.data();
  std::size_t to = indices.front();
  for (std::size_t k = 0; k < indices.size(); ++k) {
    Slide* const box = base[indices[k]];
    taken.push_back(std::move(*box));
    delete box;
    // With indices 0, 2, 4 of five boxes, box 1 goes to place 0 and box 3 to place 1; the last
    // stretch is empty and `to` ends at 2.
    const std::size_t from = indices[k] + 1, until = k + 1 < indices.size() ? indices[k + 1] : boxes_.size();
    std::memmove(base + to, base + from, (until - from) * sizeof(Slide*));
    to += until - from;
  }
  // Drops only leftover pointers, whose slides were deleted or whose boxes now stand further
  // forward.
  boxes_.resize(to);
  return taken;
}

bool operator==(const SlideList& a, const SlideList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace dravo
