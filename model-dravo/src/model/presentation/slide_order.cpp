#include "model/presentation/slide_order.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

namespace dravo {
namespace {

// The id's digits and its length (at most 20).
std::size_t digits_of(NodeId id, char (&buf)[20]) {
  return static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, id).ptr - buf);
}

// Adds `delta` to every start from index `from` on.
void shift_starts(std::vector<std::uint32_t>& starts, std::size_t from, std::uint32_t delta, bool up) {
  if (up)
    for (std::size_t i = from; i < starts.size(); ++i) starts[i] += delta;
  else
    for (std::size_t i = from; i < starts.size(); ++i) starts[i] -= delta;
}

// The longest text whose starts fit, with room for one more id.
constexpr std::size_t kLongest = UINT32_MAX - 64;

}  // namespace

void SlideOrderText::drop() {
  kept_ = false;
  ids_.clear();
  text_.clear();
  starts_.clear();
}

void SlideOrderText::assign(std::vector<NodeId> ids) {
  if (ids.size() > kLongest / 21) return drop();
  ids_ = std::move(ids);
  starts_.resize(ids_.size());
  text_.clear();
  text_.resize_and_overwrite(ids_.size() * 21, [&](char* base, std::size_t) noexcept {
    char* p = base;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      if (i) *p++ = ',';
      starts_[i] = static_cast<std::uint32_t>(p - base);
      p = std::to_chars(p, p + 20, ids_[i]).ptr;
    }
    return static_cast<std::size_t>(p - base);
  });
  kept_ = true;
}

void SlideOrderText::insert(std::size_t at, NodeId id) {
  if (!kept_ || at > ids_.size() || text_.size() > kLongest) return drop();
  char buf[20];
  const std::size_t len = digits_of(id, buf);
  if (ids_.empty()) {
    text_.assign(buf, len);
    starts_.assign(1, 0);
  } else if (at == ids_.size()) {
    starts_.push_back(static_cast<std::uint32_t>(text_.size() + 1));
    text_.push_back(',');
    text_.append(buf, len);
  } else {
    // The new id's text and its comma go where the id now at `at` starts.
    const std::uint32_t where = starts_[at];
    text_.insert(where, len + 1, ',');
    text_.replace(where, len, buf, len);
    shift_starts(starts_, at, static_cast<std::uint32_t>(len + 1), true);
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(at), where);
  }
  ids_.insert(ids_.begin() + static_cast<std::ptrdiff_t>(at), id);
}

void SlideOrderText::erase(std::size_t at) {
  if (!kept_ || at >= ids_.size()) return drop();
  const std::size_t n = ids_.size();
  if (n == 1) {
    text_.clear();
    starts_.clear();
  } else if (at + 1 == n) {
    // The last id and the comma before it.
    text_.resize(starts_[at] - 1);
    starts_.pop_back();
  } else {
    // The id and the comma after it.
    const std::uint32_t from = starts_[at], len = starts_[at + 1] - from;
    text_.erase(from, len);
    starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(at));
    shift_starts(starts_, at, len, false);
  }
  ids_.erase(ids_.begin() + static_cast<std::ptrdiff_t>(at));
}

void SlideOrderText::move(std::size_t from, std::size_t to) {
  if (!kept_ || from >= ids_.size() || to >= ids_.size()) return drop();
  if (from == to) return;
  // Only the ids between the two places change: with a comma after every
  // id for the while, the moving id's text is set aside, the stretch
  // between closes up over it in one move, and the id goes in at the other
  // end.
  const std::size_t lo = std::min(from, to), hi = std::max(from, to);
  const std::size_t begin = starts_[lo], end = start(hi + 1);
  text_.push_back(',');
  char* const first = text_.data() + begin;
  char* const last = text_.data() + end;
  char moving[21];
  const auto ids_first = ids_.begin() + static_cast<std::ptrdiff_t>(lo);
  const auto ids_last = ids_.begin() + static_cast<std::ptrdiff_t>(hi + 1);
  if (from < to) {
    // The first id of the stretch to its end.
    const std::uint32_t len = starts_[lo + 1] - starts_[lo];
    std::memcpy(moving, first, len);
    std::memmove(first, first + len, end - begin - len);
    std::memcpy(last - len, moving, len);
    for (std::size_t i = lo; i < hi; ++i) starts_[i] = starts_[i + 1] - len;
    starts_[hi] = static_cast<std::uint32_t>(end - len);
    std::rotate(ids_first, ids_first + 1, ids_last);
  } else {
    // The last id of the stretch to its front.
    const std::uint32_t len = static_cast<std::uint32_t>(end - starts_[hi]);
    std::memcpy(moving, text_.data() + starts_[hi], len);
    std::memmove(first + len, first, starts_[hi] - begin);
    std::memcpy(first, moving, len);
    for (std::size_t i = hi; i > lo; --i) starts_[i] = starts_[i - 1] + len;
    starts_[lo] = static_cast<std::uint32_t>(begin);
    std::rotate(ids_first, ids_last - 1, ids_last);
  }
  text_.pop_back();
}

}  // namespace dravo
