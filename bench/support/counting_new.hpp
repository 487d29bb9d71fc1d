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

void* operator new(std::size_t size) {
  auto& n = dravo::bench::allocation_count;
  n.store(n.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
