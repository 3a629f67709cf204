/*
 * Recycles vertex buffers through a last-in, first-out free list and creates one only when that
 * list is empty. The device noted at creation decides whether a dropped id is deleted or merely
 * forgotten.
 */
#include "engine/VertexBufferPool.h"

#include "engine/Context.h"

namespace engine {

platform::BufferId VertexBufferPool::take() {
    if (!free_.empty()) {
        platform::BufferId buffer = free_.back();
        free_.pop_back();
        return buffer;
    }
    device_ = Context::context;
    return Context::createVertexBuffer(nullptr, vertices_, Context::FLOATS_PER_VERTEX, dynamic_);
}

void VertexBufferPool::give(platform::BufferId& buffer) {
    if (buffer) free_.push_back(buffer);
    buffer = 0;
}

bool VertexBufferPool::onMakingDevice() const { return device_ && device_ == Context::context; }

void VertexBufferPool::drop(platform::BufferId& buffer) {
    if (buffer && onMakingDevice()) Context::context->deleteBuffer(buffer);
    buffer = 0;
}

void VertexBufferPool::dropFree() {
    // Ids made by another device mean nothing to the current one, so they are only cleared.
    if (onMakingDevice())
        for (platform::BufferId buffer : free_) Context::context->deleteBuffer(buffer);
    free_.clear();
    device_ = nullptr;
}

}  // namespace engine
