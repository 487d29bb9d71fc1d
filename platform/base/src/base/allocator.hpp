#pragma once
// How the process's allocator is set up, once, before anything else runs.
//
// A document is a great many small blocks (texts, lists, records of a few
// members), and whole documents are dropped at once: a value read and
// replaced, a snapshot written, an undo step forgotten. The allocator
// normally sets freed blocks of the smallest sizes aside on quick lists,
// unmerged; after such a release it must merge them all back at its next
// larger request, and the allocations after that take its slow path anyway.
// With the quick lists turned off each block is merged with its neighbours
// as it is freed, once, which costs less for this pattern of use.

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dravo {

// Called first thing in every program's main. Where the allocator has no
// such setting it does nothing.
inline void tune_allocator() {
#if defined(__GLIBC__) && defined(M_MXFAST)
  ::mallopt(M_MXFAST, 0);
#endif
}

}  // namespace dravo
