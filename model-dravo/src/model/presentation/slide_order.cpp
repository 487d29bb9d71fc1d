/*
 * Keeps the decimal text of a list of ids in blocks whose ids, text and start offsets stay in
 * step. An edit finds its block through the extents, changes it, refreshes its extent and the
 * total length, and then lets settle split, join or remove it. Writing copies the block texts into
 * room sized from that total, so the total must be exact. An edit with an index out of range drops
 * everything, and later edits leave it dropped.
 */
#include "model/presentation/slide_order.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

namespace dravo {
namespace {

// The ids a block is made with; a block is split past twice as many and
// joined to a neighbour below a quarter.
constexpr std::size_t kBlock = 128;

// The id's digits and its length (at most 20).
std::size_t digits_of(NodeId id, char (&buf)[20]) {
  return static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, id).ptr - buf);
}

}  // namespace

void SlideOrderText::Block::assign(const NodeId* first, std::size_t n) {
  ids.assign(first, first + n);
  starts.resize(n);
  text.clear();
  // 21 characters an id cover the widest case, 20 digits and a comma. starts is sized beforehand
  // because the callback fills it by index.
  text.resize_and_overwrite(n * 21, [&](char* base, std::size_t) noexcept {
    char* p = base;
    for (std::size_t i = 0; i < n; ++i) {
      if (i) *p++ = ',';
      starts[i] = static_cast<std::uint32_t>(p - base);
      p = std::to_chars(p, p + 20, ids[i]).ptr;
    }
    return static_cast<std::size_t>(p - base);
  });
}

void SlideOrderText::Block::insert(std::size_t at, NodeId id) {
  char buf[20];
  const std::size_t len = digits_of(id, buf);
  if (ids.empty()) {
    text.assign(buf, len);
    starts.assign(1, 0);
  } else if (at == ids.size()) {
    starts.push_back(static_cast<std::uint32_t>(text.size() + 1));
    text.push_back(',');
    text.append(buf, len);
  } else {
    // The new id's text and its comma go where the id now at `at` starts.
    const std::uint32_t where = starts[at];
    // Putting 7 at 1 in "3,12" opens two commas, "3,,,12", and overwrites the first of them:
    // "3,7,12". The later starts move by 2, from {0,2} to {0,4}, and then 2 goes in between.
    text.insert(where, len + 1, ',');
    text.replace(where, len, buf, len);
    for (std::size_t i = at; i < starts.size(); ++i) starts[i] += static_cast<std::uint32_t>(len + 1);
    starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(at), where);
  }
  ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), id);
}

void SlideOrderText::Block::erase(std::size_t at) {
  const std::size_t n = ids.size();
  if (n == 1) {
    text.clear();
    starts.clear();
  } else if (at + 1 == n) {
    // The last id and the comma before it.
    text.resize(starts[at] - 1);
    starts.pop_back();
  } else {
    // The id and the comma after it.
    const std::uint32_t from = starts[at], len = starts[at + 1] - from;
    // Erasing at 1 in "3,7,12" with starts {0,2,4} takes 2 characters from offset 2 and leaves
    // "3,12"; the start 4 slides to index 1 and becomes 2.
    text.erase(from, len);
    starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t i = at; i < starts.size(); ++i) starts[i] -= len;
  }
  ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
}

void SlideOrderText::drop() {
  kept_ = false;
  count_ = 0;
  text_size_ = 0;
  blocks_.clear();
  extents_.clear();
}

// 300 ids make blocks of 128, 128 and 44. kept_ is set last, so an allocation that throws leaves
// the order not kept. An empty list has no blocks but is kept.
void SlideOrderText::assign(const std::vector<NodeId>& ids) {
  drop();
  blocks_.reserve((ids.size() + kBlock - 1) / kBlock);
  extents_.reserve(blocks_.capacity());
  for (std::size_t i = 0; i < ids.size(); i += kBlock) {
    blocks_.emplace_back().assign(ids.data() + i, std::min(kBlock, ids.size() - i));
    extents_.push_back(extent_of(blocks_.back()));
    text_size_ += blocks_.back().text.size() + (i ? 1 : 0);
  }
  count_ = ids.size();
  kept_ = true;
}

SlideOrderText::Place SlideOrderText::place(std::size_t i) const {
  for (std::size_t b = 0; b < extents_.size(); ++b) {
    // A border index belongs to the later block: with blocks of 128, 128 and 44, index 128 is
    // block 1 at 0 and 200 is block 1 at 72.
    if (i < extents_[b].ids) return Place{b, i};
    i -= extents_[b].ids;
  }
  return extents_.empty() ? Place{} : Place{extents_.size() - 1, extents_.back().ids};
}

// Comes last in a step, once the extent and text_size_ match the edited block. It may shift or
// reallocate blocks_, so a reference to a block must not be used after it.
void SlideOrderText::settle(std::size_t b) {
  const std::size_t n = blocks_[b].ids.size();
  if (n == 0) {
    // The comma that stood between it and a neighbour goes with it.
    if (blocks_.size() > 1) --text_size_;
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
    extents_.erase(extents_.begin() + static_cast<std::ptrdiff_t>(b));
  } else if (n > 2 * kBlock) {
    // The comma between the halves leaves the text for the one between
    // the blocks: the length stays.
    Block tail;
    tail.assign(blocks_[b].ids.data() + n / 2, n - n / 2);
    // The head is copied out because Block::assign must not read from the vector it overwrites,
    // and the tail is taken before that. 257 ids become 128 and 129.
    std::vector<NodeId> head(blocks_[b].ids.begin(), blocks_[b].ids.begin() + static_cast<std::ptrdiff_t>(n / 2));
    blocks_[b].assign(head.data(), head.size());
    extents_[b] = extent_of(blocks_[b]);
    extents_.insert(extents_.begin() + static_cast<std::ptrdiff_t>(b + 1), extent_of(tail));
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(tail));
  } else if (n < kBlock / 4 && blocks_.size() > 1) {
    const std::size_t first = b + 1 < blocks_.size() ? b : b - 1;
    Block& a = blocks_[first];
    const Block& c = blocks_[first + 1];
    // A short block stays as it is when joining would pass the split limit, so a join never calls
    // for a split.
    if (a.ids.size() + c.ids.size() > 2 * kBlock) return;
    // The comma between them moves into the joined text: the length stays.
    std::vector<NodeId> joined = a.ids;
    joined.insert(joined.end(), c.ids.begin(), c.ids.end());
    a.assign(joined.data(), joined.size());
    extents_[first] = extent_of(a);
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first + 1));
    extents_.erase(extents_.begin() + static_cast<std::ptrdiff_t>(first + 1));
  }
}

void SlideOrderText::insert(std::size_t at, NodeId id) {
  if (!kept_ || at > count_) return drop();
  if (blocks_.empty()) {
    blocks_.emplace_back();
    extents_.emplace_back();
  }
  const Place p = place(at);
  Block& block = blocks_[p.block];
  const std::size_t before = block.text.size();
  block.insert(p.at, id);
  extents_[p.block] = extent_of(block);
  text_size_ += block.text.size() - before;
  ++count_;
  settle(p.block);
}

void SlideOrderText::erase(std::size_t at) {
  if (!kept_ || at >= count_) return drop();
  const Place p = place(at);
  Block& block = blocks_[p.block];
  const std::size_t before = block.text.size();
  block.erase(p.at);
  extents_[p.block] = extent_of(block);
  // Covers only the text inside the block; if the block is now empty, settle takes off the comma
  // beside it.
  text_size_ -= before - block.text.size();
  --count_;
  settle(p.block);
}

void SlideOrderText::move(std::size_t from, std::size_t to) {
  if (!kept_ || from >= count_ || to >= count_) return drop();
  if (from == to) return;
  const Place p = place(from);
  Block& block = blocks_[p.block];
  const NodeId moving = block.ids[p.at];
  // Within its own block the id only changes places there: the lengths
  // and the blocks stay as they are.
  const std::size_t first = from - p.at;
  // Testing to >= first before subtracting keeps the unsigned difference from wrapping. In a block
  // starting at 128, moving 130 to 135 erases at 2 and inserts at 7.
  if (to >= first && to - first < block.ids.size()) {
    block.erase(p.at);
    block.insert(to - first, moving);
    return;
  }
  erase(from);
  insert(to, moving);
}

NodeId SlideOrderText::id(std::size_t i) const {
  const Place p = place(i);
  return blocks_[p.block].ids[p.at];
}

std::vector<NodeId> SlideOrderText::ids() const {
  std::vector<NodeId> out;
  out.reserve(count_);
  for (const Block& b : blocks_) out.insert(out.end(), b.ids.begin(), b.ids.end());
  return out;
}

void SlideOrderText::append_text(std::string& out) const {
  const std::size_t size = out.size();
  // The resize keeps what out already holds, so writing begins after it and the returned length
  // includes it. text_size_ is all the room the copies have.
  out.resize_and_overwrite(size + text_size_, [&](char* base, std::size_t) noexcept {
    char* p = base + size;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      if (b) *p++ = ',';
      std::memcpy(p, blocks_[b].text.data(), blocks_[b].text.size());
      p += blocks_[b].text.size();
    }
    return static_cast<std::size_t>(p - base);
  });
}

std::string SlideOrderText::text() const {
  std::string out;
  append_text(out);
  return out;
}

std::size_t SlideOrderText::start(std::size_t i) const { return Reader(*this).start(i); }

void SlideOrderText::Reader::seek(std::size_t i) {
  const std::vector<Extent>& extents = order_->extents_;
  // Only goes forward: an index below first_ would make i - first_ wrap in the callers. The 1
  // added to offset_ is the comma after the block.
  while (block_ < extents.size() && i >= first_ + extents[block_].ids) {
    first_ += extents[block_].ids;
    offset_ += extents[block_].text + 1;
    ++block_;
  }
}

NodeId SlideOrderText::Reader::id(std::size_t i) {
  seek(i);
  return order_->blocks_[block_].ids[i - first_];
}

std::size_t SlideOrderText::Reader::start(std::size_t i) {
  seek(i);
  // Past the last block there is no starts entry to read; an empty order answers 1.
  if (block_ == order_->blocks_.size()) return order_->text_size_ + 1;
  return offset_ + order_->blocks_[block_].starts[i - first_];
}

}  // namespace dravo
