#include "AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> allocations{0};
thread_local long threadAllocations = 0;

constexpr int DEPTH = 28;
constexpr int ROOM = 8192;

struct Trace {
    long tag = 0;
    int depth = 0;
    void* frames[DEPTH];
};

// Static storage, so recording a stack is free of the allocations it records.
Trace traces[ROOM];
int traceCount = 0;
long tracesLost = 0;
thread_local bool tracing = false;
thread_local bool inTrace = false;
long traceTag = 0;

void record() {
    if (!tracing || inTrace) return;
    inTrace = true;
    if (traceCount < ROOM) {
        Trace& t = traces[traceCount++];
        t.tag = traceTag;
        t.depth = backtrace(t.frames, DEPTH);
    } else {
        ++tracesLost;
    }
    inTrace = false;
}

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

long heapAllocations() { return allocations.load(std::memory_order_relaxed); }
long threadHeapAllocations() { return threadAllocations; }

void traceAllocations(bool on, long tag) {
    if (on && !tracing) {
        // The unwinder loads its library on first use; that allocation is not the program's.
        void* warm[2];
        inTrace = true;
        backtrace(warm, 2);
        inTrace = false;
    }
    traceTag = tag;
    tracing = on;
}

void printAllocationTraces(long fromTag, long toTag, long shift) {
    const bool was = tracing;
    tracing = false;
    // Offsets from the executable's base, as addr2line reads them for a position-independent binary.
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&printAllocationTraces), &self);
    const auto base = reinterpret_cast<std::uintptr_t>(self.dli_fbase);

    std::map<std::vector<void*>, std::vector<long>> merged;
    int shown = 0;
    for (int i = 0; i < traceCount; ++i) {
        if (traces[i].tag < fromTag || traces[i].tag >= toTag) continue;
        ++shown;
        // The first frames are record() and operator new.
        std::vector<void*> key(traces[i].frames + std::min(2, traces[i].depth), traces[i].frames + traces[i].depth);
        merged[key].push_back(traces[i].tag + shift);
    }
    std::vector<std::pair<std::vector<void*>, std::vector<long>>> sorted(merged.begin(), merged.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    std::fprintf(stderr, "%d allocation stacks (%ld more not kept), %zu distinct\n", shown, tracesLost, sorted.size());
    for (const auto& [stack, tags] : sorted) {
        std::fprintf(stderr, "\n%zu allocations, at", tags.size());
        for (size_t i = 0; i < std::min<size_t>(tags.size(), 12); ++i) std::fprintf(stderr, " %ld", tags[i]);
        std::fprintf(stderr, tags.size() > 12 ? " ...\n" : "\n");
        std::string command = "addr2line -f -C -i -p -e ";
        command += self.dli_fname;
        char offset[32];
        for (void* frame : stack) {
            Dl_info where{};
            // A return address points past its call; one byte back lands on the call's line.
            const auto address = reinterpret_cast<std::uintptr_t>(frame) - 1;
            if (!dladdr(frame, &where) || where.dli_fbase != self.dli_fbase) continue;
            std::snprintf(offset, sizeof offset, " 0x%zx", static_cast<size_t>(address - base));
            command += offset;
        }
        std::fflush(stderr);
        if (FILE* lines = popen(command.c_str(), "r")) {
            char line[1024];
            // Frames inside the standard library's headers say little about who allocated.
            while (std::fgets(line, sizeof line, lines))
                if (!std::strstr(line, " at /usr/include/")) std::fprintf(stderr, "    %s", line);
            pclose(lines);
        }
    }
    tracing = was;
}

}  // namespace bench
