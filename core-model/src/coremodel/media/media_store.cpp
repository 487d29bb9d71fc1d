/*
 * Keeps media contents under numeric ids and finds equal contents again through a hash index.
 * Restored contents are only queued, and the next insert hashes the queue before it searches. Each
 * stored id is therefore either queued or indexed, not both, and removal relies on that to clean
 * up the right place.
 */
#include "coremodel/media/media_store.hpp"

#include <algorithm>
#include <limits>

#include "coremodel/media/siphash.hpp"

namespace dravo {
namespace {
constexpr MediaId kTopId = std::numeric_limits<MediaId>::max();
}

std::string media_store_error_message(const MediaStoreFull&) {
  return "no free media id: every id from 1 to 4294967295 is in use";
}

// The separator and the length mark where each part ends, so type "ab" with data "c" feeds
// different bytes from type "a" with data "bc".
std::uint64_t media_content_hash(std::string_view content_type, ByteView data) {
  SipHash13 h;
  h.update(as_bytes(content_type));
  const std::uint8_t sep = 0xFF;
  h.update({&sep, 1});
  std::uint64_t len = data.size();
  std::uint8_t le[8];
  for (int i = 0; i < 8; ++i) le[i] = static_cast<std::uint8_t>(len >> (8 * i));
  h.update(le);
  h.update(data);
  return h.finish();
}

MediaStore MediaStore::from_entries(std::vector<MediaEntry> list) {
  MediaStore s;
  for (auto& e : list) s.restore(e.id, Media{std::move(e.content_type), std::move(e.data)});
  return s;
}

void MediaStore::index(MediaId id, std::uint64_t hash) {
  by_hash_[hash].push_back(id);
  hash_of_[id] = hash;
}

void MediaStore::index_waiting() {
  for (MediaId id : waiting_) {
    const Media& m = entries_.at(id);
    index(id, media_content_hash(m.content_type, m.data));
  }
  waiting_.clear();
}

void MediaStore::raise_counter(MediaId id) {
  if (id == kTopId) counter_spent_ = true;
  // The top id plus one would wrap to 0, so the counter stays there and the flag records that it
  // is used up.
  MediaId next = id == kTopId ? kTopId : id + 1;
  next_id_ = std::max(next_id_, next);
}

std::optional<MediaId> MediaStore::lowest_free_id() const {
  if (entries_.size() >= kTopId) {
    // Ids 1..4294967295 are 4294967295 values; id 0 may hold one more.
    std::size_t nonzero = entries_.size() - (entries_.contains(0) ? 1 : 0);
    if (nonzero >= kTopId) return std::nullopt;
  }
  std::vector<MediaId> ids = sorted_ids();
  MediaId want = 1;
  // Walks the sorted ids until a gap shows: with 0, 1, 2 and 5 stored, 0 is skipped, 1 and 2 move
  // the candidate to 3, and 5 ends the search.
  for (MediaId id : ids) {
    if (id < want) continue;
    if (id > want) break;
    if (want == kTopId) return std::nullopt;
    ++want;
  }
  return want;
}

std::expected<MediaId, MediaStoreFull> MediaStore::insert(std::string content_type, Bytes data) {
  index_waiting();
  const std::uint64_t h = media_content_hash(content_type, data);
  if (auto it = by_hash_.find(h); it != by_hash_.end()) {
    for (MediaId id : it->second) {
      const Media& m = entries_.at(id);
      // Equal hashes do not prove equal contents, so both members are compared.
      if (m.content_type == content_type && m.data == data) return id;
    }
  }
  MediaId id;
  if (!counter_spent_) {
    // Id 0 is never handed out here, though it can be restored. The counter stays above the stored
    // ids until it is spent, so its id is free.
    id = next_id_ == 0 ? 1 : next_id_;
    raise_counter(id);
  } else {
    auto free = lowest_free_id();
    if (!free) return std::unexpected(MediaStoreFull{});
    id = *free;
  }
  entries_.emplace(id, Media{std::move(content_type), std::move(data)});
  index(id, h);
  return id;
}

void MediaStore::restore(MediaId id, Media media) {
  // Must come first: emplace would keep an existing entry, and the old content's index record
  // would stay behind.
  remove(id);
  raise_counter(id);
  entries_.emplace(id, std::move(media));
  waiting_.push_back(id);
}

std::optional<Media> MediaStore::remove(MediaId id) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  Media m = std::move(it->second);
  entries_.erase(it);
  if (auto h = hash_of_.find(id); h != hash_of_.end()) {
    auto list = by_hash_.find(h->second);
    std::erase(list->second, id);
    if (list->second.empty()) by_hash_.erase(list);
    hash_of_.erase(h);
  } else {
    std::erase(waiting_, id);
  }
  return m;
}

const Media* MediaStore::get(MediaId id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

std::vector<MediaId> MediaStore::sorted_ids() const {
  std::vector<MediaId> ids;
  ids.reserve(entries_.size());
  for (const auto& [id, _] : entries_) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace dravo
