/*
 * Serves blocks from per-class free lists or the newest chunk, counting holds to decide when the
 * pool deletes itself.
 */
#include "platform/routine_frame_pool.h"

namespace kx {

RoutineFramePool* RoutineFramePool::Create() { return new RoutineFramePool(); }

void RoutineFramePool::Release() { Drop(); }

void RoutineFramePool::Drop() noexcept {
    if (--m_holds == 0) delete this;
}

void* RoutineFramePool::Allocate(size_t size) {
    if (size == 0 || size > kLargestBlock) return nullptr;
    // Sizes 65 to 80 all give class 4, an 80-byte block.
    const size_t cls = (size - 1) / kGranule;
    if (FreeBlock* block = m_free[cls]) {
        m_free[cls] = block->next;
        ++m_holds;
        return block;
    }
    const size_t bytes = (cls + 1) * kGranule;
    // The old chunk's remainder is given up, but the chunk stays owned because blocks still point
    // into it.
    if (m_left < bytes) {
        m_chunks.push_back(std::make_unique<std::byte[]>(kChunkBytes));
        m_cursor = m_chunks.back().get();
        m_left = kChunkBytes;
    }
    void* block = m_cursor;
    m_cursor += bytes;
    m_left -= bytes;
    ++m_holds;
    return block;
}

void RoutineFramePool::Free(void* block, size_t size) noexcept {
    const size_t cls = (size - 1) / kGranule;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = m_free[cls];
    m_free[cls] = freed;
    // Must come last: it may delete the pool and this block's memory.
    Drop();
}

}  // namespace kx
