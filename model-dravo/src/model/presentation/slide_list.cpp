#include "model/presentation/slide_list.hpp"

#include <algorithm>

namespace dravo {

void SlideList::move(std::size_t from, std::size_t to) {
  if (from >= boxes_.size() || to >= boxes_.size() || from == to) return;
  const auto first = boxes_.begin();
  const auto f = static_cast<std::ptrdiff_t>(from), t = static_cast<std::ptrdiff_t>(to);
  if (from < to)
    std::rotate(first + f, first + f + 1, first + t + 1);
  else
    std::rotate(first + t, first + f, first + f + 1);
}

std::vector<Slide> SlideList::take(const std::vector<std::size_t>& indices) {
  std::vector<Slide> taken;
  taken.reserve(indices.size());
  if (indices.empty()) return taken;
  // The boxes left close up behind the first one taken; a box's move
  // swaps, so every box keeps a value until the taken ones are cut off.
  std::size_t to = indices.front(), next = 0;
  for (std::size_t i = indices.front(); i < boxes_.size(); ++i) {
    if (next < indices.size() && indices[next] == i) {
      taken.push_back(std::move(*boxes_[i]));
      ++next;
    } else {
      boxes_[to++] = std::move(boxes_[i]);
    }
  }
  boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(to), boxes_.end());
  return taken;
}

bool operator==(const SlideList& a, const SlideList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace dravo
