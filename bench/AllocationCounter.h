#pragma once
// Every benchmark counts heap allocations through one replaced operator new.

namespace bench {

// Allocations made by this process so far, from any thread.
long heapAllocations();
// Allocations made by the calling thread so far.
long threadHeapAllocations();

// While on, every allocation of the calling thread keeps its call stack, tagged with `tag` (a frame number, say).
// Recording itself never allocates; the stacks are kept up to a fixed room and the rest only counted.
void traceAllocations(bool on, long tag = 0);
// Prints the stacks recorded with a tag from `fromTag` up to, not with, `toTag` to standard error, alike ones merged, most frequent
// first, with function names and lines from addr2line (lines need a build with debug information, such as the
// debug preset's); each tag shows as tag + `shift`.
void printAllocationTraces(long fromTag, long toTag, long shift);

}  // namespace bench
