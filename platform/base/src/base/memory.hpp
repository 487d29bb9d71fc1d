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

}  // namespace dravo
