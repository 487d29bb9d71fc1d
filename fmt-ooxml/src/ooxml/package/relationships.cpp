/*
 * Finds relationships by id and appends new ones under a number picked here. Both push functions
 * meet in push_relationship_owned, which takes its id from fresh_id before the vector changes. No
 * counter is kept between calls: each push scans the whole list, so ids that came from elsewhere
 * count too.
 */
#include "ooxml/package/relationships.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace dravo::ooxml {
namespace {

// The number of an id "rId" + optional '+' + digits, inside the unsigned
// 64-bit range.
std::optional<std::uint64_t> rid_number(std::string_view id) {
  if (!id.starts_with("rId")) return std::nullopt;
  std::string_view digits = id.substr(3);
  // std::from_chars takes no plus sign, so it is skipped first: "rId+7" counts as 7.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || digits[0] < '0' || digits[0] > '9') return std::nullopt;
  std::uint64_t v = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // The digits must run to the end and fit in 64 bits. "rId12a" or a number of twenty nines gives
  // no value, so it has no effect on the next id.
  if (r.ec != std::errc{} || r.ptr != digits.data() + digits.size()) return std::nullopt;
  return v;
}

std::string fresh_id(const Relationships& rels) {
  std::optional<std::uint64_t> largest;
  for (const auto& r : rels)
    if (auto n = rid_number(r.id); n && (!largest || *n > *largest)) largest = n;
  if (!largest) return "rId1";
  // One past the largest 64-bit number still gives an unused id.
  if (*largest == std::numeric_limits<std::uint64_t>::max()) return "rId18446744073709551616";
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, *largest + 1);
  return "rId" + std::string(buf, r.ptr);
}

}  // namespace

const Relationship* find_relationship_by_id(std::span<const Relationship> rels, std::string_view id) {
  for (const auto& r : rels)
    if (r.id == id) return &r;
  return nullptr;
}

const Relationship& push_relationship_owned(Relationships& rels, std::string_view type, std::string target,
                                            TargetMode mode) {
  std::string id = fresh_id(rels);
  rels.push_back(Relationship{std::move(id), std::string(type), std::move(target), mode});
  // The reference points into the vector, so a later push that reallocates leaves it dangling.
  return rels.back();
}

const Relationship& push_relationship(Relationships& rels, std::string_view type, std::string_view target,
                                      TargetMode mode) {
  return push_relationship_owned(rels, type, std::string(target), mode);
}

}  // namespace dravo::ooxml
