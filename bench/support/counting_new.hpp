#pragma once
// Counts the allocations a benchmark makes: replaces the global operator new
// of the one benchmark program that includes this (in its one source file)
// and counts each call. The benchmarks run on one thread; the count is kept
// with plain loads and stores so that it costs about what an increment does.
// The memory comes from malloc, which the library's own operator delete
// hands back to.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace dravo::bench {

inline std::atomic<std::size_t> allocation_count{0};

inline std::size_t allocations() { return allocation_count.load(std::memory_order_relaxed); }

// Reports the allocations made since `before`, per iteration, as the
// counter "allocs".
inline void count_allocations(benchmark::State& state, std::size_t before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(allocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace dravo::bench

#if defined(DRAVO_BENCH_ARENA)
// An experiment, in its own benchmark program: while an ArenaScope is open
// every allocation is cut from one bump arena, releasing a block from it
// does nothing, and closing the scope hands the whole arena back at once.
// The arena is address space reserved once; the pages its first use touches
// stay, so later scopes pay no fresh memory either.
#include <sys/mman.h>

namespace dravo::bench {

struct Arena {
  char* base = nullptr;
  std::size_t capacity = 0;
  std::size_t used = 0;
  bool active = false;
};
inline Arena arena;

inline bool in_arena(const void* p) {
  const char* c = static_cast<const char*>(p);
  return arena.base != nullptr && c >= arena.base && c < arena.base + arena.capacity;
}

// Null when the arena is closed or full (the block then comes from malloc).
inline void* arena_take(std::size_t size) {
  if (!arena.active) return nullptr;
  const std::size_t at = (arena.used + 15) & ~std::size_t{15};
  if (size > arena.capacity - at) return nullptr;
  arena.used = at + size;
  return arena.base + at;
}

class ArenaScope {
 public:
  ArenaScope() {
    if (arena.base == nullptr) {
      constexpr std::size_t kReserve = std::size_t{16} << 30;
      void* p = mmap(nullptr, kReserve, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p != MAP_FAILED) {
        arena.base = static_cast<char*>(p);
        arena.capacity = kReserve;
      }
    }
    arena.active = true;
  }
  ~ArenaScope() {
    arena.active = false;
    arena.used = 0;
  }
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;
};

}  // namespace dravo::bench

void* operator new(std::size_t size) {
  auto& n = dravo::bench::allocation_count;
  n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  if (void* p = dravo::bench::arena_take(size)) return p;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (!dravo::bench::in_arena(p)) std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
#else
void* operator new(std::size_t size) {
  auto& n = dravo::bench::allocation_count;
  n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#endif
void* operator new[](std::size_t size) { return ::operator new(size); }
