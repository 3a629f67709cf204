/*
 * Recycles vertex buffers of one size: take() reuses the buffer given back last and makes one only
 * when none is free. Buffers are deleted only on the device that last made one; otherwise their
 * ids are just forgotten.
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
    return make();
}

// Capacity doubles ahead of need: a fifth buffer with room for 4 reserves 10.
platform::BufferId VertexBufferPool::make() {
    device_ = Context::context;
    // Room for every buffer made, so giving one back never grows the list.
    if (++made_ > free_.capacity()) free_.reserve(2 * made_);
    return Context::createVertexBuffer(nullptr, vertices_, Context::FLOATS_PER_VERTEX, dynamic_);
}

void VertexBufferPool::keepFree(size_t count) {
    if (!Context::context) return;
    while (free_.size() < count) free_.push_back(make());
}

// Zeroes the caller's id, so giving it back twice adds it once.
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
    if (onMakingDevice())
        for (platform::BufferId buffer : free_) Context::context->deleteBuffer(buffer);
    free_.clear();
    made_ = 0;
    device_ = nullptr;
}

}  // namespace engine
