// Memory for routine coroutine frames: blocks in size classes of 16 bytes up to 1 KiB, carved
// from large chunks and reused through free lists, so frames sit close together and starting a
// routine does not reach the general heap. Owned by the engine; a pool lives on until its last
// frame is freed. Used on the game thread only.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace kx {

class RoutineFramePool {
public:
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargestBlock = 1024;

    // A pool held by its owner; Release gives the owner's hold up.
    static RoutineFramePool* Create();
    void Release();

    // A block of at least size bytes, or nullptr when size is above the largest block.
    void* Allocate(size_t size);
    // Takes back a block of the same size; the pool goes once neither owner nor block holds it.
    void Free(void* block, size_t size) noexcept;

private:
    RoutineFramePool() = default;
    void Drop() noexcept;
    struct FreeBlock { FreeBlock* next; };
    static constexpr size_t kClasses = kLargestBlock / kGranule;
    static constexpr size_t kChunkBytes = 64 * 1024;

    std::array<FreeBlock*, kClasses> m_free{};
    std::vector<std::unique_ptr<std::byte[]>> m_chunks;
    std::byte* m_cursor = nullptr;  // the unused rest of the newest chunk
    size_t m_left = 0;
    size_t m_holds = 1;  // the owner and every block handed out
};

}  // namespace kx
