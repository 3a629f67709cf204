#pragma once
// The vertex buffers of one drawable kind: handed out, given back at a scene switch, dropped with a context.

#include <vector>

#include "platform/Platform.h"

namespace engine {

class VertexBufferPool {
public:
    VertexBufferPool(int vertices, bool dynamic) : vertices_(vertices), dynamic_(dynamic) {}

    // A free buffer, or a new one on the current context.
    platform::BufferId take();
    // Makes buffers on the current context until that many are free (none without a context).
    void keepFree(size_t count);
    // Back to the free list; the holder's id becomes 0 (a holder without a buffer gives nothing).
    void give(platform::BufferId& buffer);
    // A new context: a held buffer is gone, and deleted first when the device that made it is still the
    // current one (set up again after a resize); after a loss its id is stale. The holder's id becomes 0.
    void drop(platform::BufferId& buffer);
    // Once every holder dropped its buffer: the free ones go the same way and the pool starts afresh.
    void dropFree();

    const std::vector<platform::BufferId>& free() const { return free_; }

private:
    platform::BufferId make();
    bool onMakingDevice() const;

    int vertices_;
    bool dynamic_;
    std::vector<platform::BufferId> free_;
    size_t made_ = 0;
    platform::GpuDevice* device_ = nullptr;
};

}  // namespace engine
