#pragma once
// The slide ids in order together with their decimal text, "3,1,2" (the
// ids joined by commas, without brackets), kept up to date one step at a
// time by the edits that add, remove or move a single slide, so that the
// whole order can be written by copying one block of text instead of
// formatting every id again.
//
// It is a cache: a copy starts without it (and so does a presentation
// whose slide list was changed in any other way, see drop), equality
// ignores it, and whoever reads it first checks that it holds as many ids
// as there are slides.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/ids/node_id.hpp"

namespace dravo {

class SlideOrderText {
 public:
  SlideOrderText() = default;
  SlideOrderText(const SlideOrderText&) {}
  SlideOrderText(SlideOrderText&&) noexcept = default;
  SlideOrderText& operator=(const SlideOrderText&) {
    drop();
    return *this;
  }
  SlideOrderText& operator=(SlideOrderText&&) noexcept = default;
  friend bool operator==(const SlideOrderText&, const SlideOrderText&) { return true; }

  // Whether it is kept, and for a list of `count` slides.
  bool holds(std::size_t count) const { return kept_ && ids_.size() == count; }
  bool kept() const { return kept_; }
  // Forgets it: the slide list changed in a way not told to it.
  void drop();
  // Made anew from the ids in order.
  void assign(std::vector<NodeId> ids);

  // One step of the list, each only while kept (a no-op otherwise): a new
  // id at `at` (at most the count); the id at `at` gone; the id at `from`
  // moved to `to`, the ones between shifting by one.
  void insert(std::size_t at, NodeId id);
  void erase(std::size_t at);
  void move(std::size_t from, std::size_t to);

  const std::vector<NodeId>& ids() const { return ids_; }
  // The ids joined by commas.
  std::string_view text() const { return text_; }
  // Where the text of the id at `i` starts; for i == the count, one past
  // the end of the text (where an id after the last would start).
  std::size_t start(std::size_t i) const { return i < starts_.size() ? starts_[i] : text_.size() + 1; }

 private:
  bool kept_ = false;
  std::vector<NodeId> ids_;
  std::string text_;
  // One per id; a text too long for these is not kept.
  std::vector<std::uint32_t> starts_;
};

}  // namespace dravo
