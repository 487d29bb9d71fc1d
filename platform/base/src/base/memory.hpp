#pragma once
// Large buffers (decoded media, packages, encoded text) are written once from
// start to end right after they are allocated; backing them with huge pages
// saves most of the cost of first touching their fresh pages.

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace dravo {

inline constexpr std::size_t kHugePageWorthwhile = std::size_t{4} << 20;

// A hint only: ignored where the system has no such pages or for small sizes.
inline void advise_huge_pages(void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (size < kHugePageWorthwhile) return;
  constexpr std::uintptr_t page = 4096;
  auto begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

// The same for a buffer that fills its own block: rounded outward to whole
// pages, so that the page it shares with the block's header is included and
// a block placed on a huge-page boundary is backed by huge pages throughout.
inline void advise_huge_pages_outward(void* data, std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t page = 4096;
  auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
  auto end = (reinterpret_cast<std::uintptr_t>(data) + size + page - 1) & ~(page - 1);
  if (end - begin < kHugePageWorthwhile) return;
  ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  // The allocator has already written the header into the first page, which
  // keeps the first huge page from forming on its own; collapse that one now
  // (Linux 6.1 and later; refused harmlessly elsewhere).
#if defined(MADV_COLLAPSE)
  constexpr int collapse = MADV_COLLAPSE;
#else
  constexpr int collapse = 25;
#endif
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
  if ((begin & (huge - 1)) == 0) ::madvise(reinterpret_cast<void*>(begin), huge, collapse);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace dravo
