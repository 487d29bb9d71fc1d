#pragma once
// SipHash-1-3 (one compression round per block, three finalisation rounds),
// fed incrementally.

#include <cstdint>
#include <span>

namespace dravo {

class SipHash13 {
 public:
  SipHash13(std::uint64_t k0 = 0, std::uint64_t k1 = 0);
  void update(std::span<const std::uint8_t> bytes);
  std::uint64_t finish() const;

 private:
  void compress(std::uint64_t m);
  std::uint64_t v0_, v1_, v2_, v3_;
  std::uint64_t tail_ = 0;  // pending bytes, little-endian
  unsigned ntail_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace dravo
