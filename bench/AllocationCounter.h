#pragma once
// Every benchmark counts heap allocations through one replaced operator new.

namespace bench {

// Allocations made by this process so far, from any thread.
long heapAllocations();
// Allocations made by the calling thread so far.
long threadHeapAllocations();

}  // namespace bench
