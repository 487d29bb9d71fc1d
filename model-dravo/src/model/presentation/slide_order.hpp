#pragma once
// The slide ids in order together with their decimal text, "3,1,2" (the
// ids joined by commas, without brackets), kept up to date one step at a
// time by the edits that add, remove or move a single slide, so that the
// whole order can be written by copying a few blocks of text instead of
// formatting every id again.
//
// The ids are kept in blocks of about a hundred, each with its own text, so
// that a step rewrites one block (and the short list of blocks), never the
// text of the whole deck.
//
// It is a cache: a copy starts without it (and so does a presentation
// whose slide list was changed in any other way, see drop), equality
// ignores it, and whoever reads it first checks that it holds as many ids
// as there are slides.

#include <cstddef>
#include <cstdint>
#include <string>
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
  bool holds(std::size_t count) const { return kept_ && count_ == count; }
  bool kept() const { return kept_; }
  // Forgets it: the slide list changed in a way not told to it.
  void drop();
  // Made anew from the ids in order.
  void assign(const std::vector<NodeId>& ids);

  // One step of the list, each only while kept (a no-op otherwise): a new
  // id at `at` (at most the count); the id at `at` gone; the id at `from`
  // moved to `to`, the ones between shifting by one.
  void insert(std::size_t at, NodeId id);
  void erase(std::size_t at);
  void move(std::size_t from, std::size_t to);

  // How many ids, and the one at `i` (below the count).
  std::size_t size() const { return count_; }
  NodeId id(std::size_t i) const;
  // All ids, gathered.
  std::vector<NodeId> ids() const;

  // The length of the ids joined by commas.
  std::size_t text_size() const { return text_size_; }
  // The ids joined by commas, appended to `out` (its room made once).
  void append_text(std::string& out) const;
  // The same, gathered.
  std::string text() const;
  // Where the text of the id at `i` starts in the joined text; for i == the
  // count, one past the end of the text (where an id after the last would
  // start). Costs a walk over the blocks, not over the ids.
  std::size_t start(std::size_t i) const;

  // Reads ids and starts at indices that never decrease, as id() and
  // start() answer them, walking the blocks once for all of them. Valid
  // while the order it reads is not changed.
  class Reader {
   public:
    explicit Reader(const SlideOrderText& order) : order_(&order) {}
    NodeId id(std::size_t i);
    std::size_t start(std::size_t i);

   private:
    void seek(std::size_t i);
    const SlideOrderText* order_;
    // The block reached, the index of its first id, where its text starts.
    std::size_t block_ = 0, first_ = 0, offset_ = 0;
  };

 private:
  struct Block {
    std::vector<NodeId> ids;
    std::string text;                    // the block's ids joined by commas
    std::vector<std::uint32_t> starts;  // where each id's text starts in `text`

    void assign(const NodeId* first, std::size_t n);
    void insert(std::size_t at, NodeId id);
    void erase(std::size_t at);
  };
  // The block holding the id at `i` and where it stands in it; for
  // i == the count, the last block and its size.
  struct Place {
    std::size_t block = 0, at = 0;
  };
  Place place(std::size_t i) const;
  // Splits a block grown too long; joins a block grown too short to a
  // neighbour; drops an empty one.
  void settle(std::size_t block);

  // How many ids a block holds and how long its text is, one to a block
  // beside blocks_: finding the block of an index walks these few bytes
  // rather than every block.
  struct Extent {
    std::uint32_t ids = 0, text = 0;
  };
  static Extent extent_of(const Block& b) {
    return Extent{static_cast<std::uint32_t>(b.ids.size()), static_cast<std::uint32_t>(b.text.size())};
  }

  bool kept_ = false;
  std::size_t count_ = 0;
  std::size_t text_size_ = 0;  // the blocks' texts and the commas between them
  std::vector<Block> blocks_;
  std::vector<Extent> extents_;
};

}  // namespace dravo
