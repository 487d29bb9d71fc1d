#pragma once
// The media of one presentation: contents stored once each, named by 32-bit
// ids handed out by a counter that never goes down.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/bytes.hpp"

namespace dravo {

using MediaId = std::uint32_t;

struct Media {
  std::string content_type;
  Bytes data;

  friend bool operator==(const Media&, const Media&) = default;
};

struct MediaEntry {
  MediaId id = 0;
  std::string content_type;
  Bytes data;

  friend bool operator==(const MediaEntry&, const MediaEntry&) = default;
};

// Every id from 1 to 4294967295 names a stored entry: nothing new fits.
struct MediaStoreFull {
  friend bool operator==(const MediaStoreFull&, const MediaStoreFull&) = default;
};
std::string media_store_error_message(const MediaStoreFull&);

std::uint64_t media_content_hash(std::string_view content_type, ByteView data);

class MediaStore {
 public:
  MediaStore() = default;

  static MediaStore from_entries(std::vector<MediaEntry> entries);

  // The id under which the content is stored afterwards: an equal stored
  // content's id, or a new one.
  std::expected<MediaId, MediaStoreFull> insert(std::string content_type, Bytes data);
  // Stores the content under that id, replacing what was there (undo of a
  // removal); does not deduplicate.
  void restore(MediaId id, Media media);
  std::optional<Media> remove(MediaId id);
  const Media* get(MediaId id) const;
  std::vector<MediaId> sorted_ids() const;
  std::size_t size() const { return entries_.size(); }
  MediaId next_id() const { return next_id_; }

  friend bool operator==(const MediaStore& a, const MediaStore& b) { return a.entries_ == b.entries_; }

 private:
  void index(MediaId id, std::uint64_t hash);
  void index_waiting();
  void raise_counter(MediaId id);
  std::optional<MediaId> lowest_free_id() const;

  std::unordered_map<MediaId, Media> entries_;
  // Contents by hash, for finding an equal one when a content is inserted.
  // Each content is hashed once, and only when an insert first needs it:
  // a document read or an undo step stores its media under the ids they
  // carry and may never insert at all. Until then their ids wait, in the
  // order they were stored (the order equal contents are found in).
  std::unordered_map<std::uint64_t, std::vector<MediaId>> by_hash_;
  std::unordered_map<MediaId, std::uint64_t> hash_of_;
  std::vector<MediaId> waiting_;
  MediaId next_id_ = 0;
  // Set once the id 4294967295 has been handed out or named: the counter
  // cannot move on, so new contents take the lowest free id instead.
  bool counter_spent_ = false;
};

}  // namespace dravo
