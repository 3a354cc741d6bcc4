#include "platform/routine_frame_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "platform/engine.h"

namespace kx {
namespace {

TEST(RoutineFramePool, ReusesBlocksOfTheSameClassAndLeavesLargeOnesToTheHeap) {
    auto* pool = RoutineFramePool::Create();
    void* a = pool->Allocate(72);
    void* b = pool->Allocate(80);  // same 16-byte class
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(static_cast<std::byte*>(b) - static_cast<std::byte*>(a), 80);  // carved one after the other
    std::memset(a, 0xab, 72);
    pool->Free(a, 72);
    EXPECT_EQ(pool->Allocate(65), a);
    EXPECT_EQ(pool->Allocate(RoutineFramePool::kLargestBlock + 1), nullptr);
    // Blocks still out keep the pool alive after its owner lets go.
    pool->Release();
    pool->Free(a, 65);
    pool->Free(b, 80);
}

TEST(RoutineFramePool, ManyBlocksSpanChunksWithoutOverlap) {
    auto* pool = RoutineFramePool::Create();
    std::set<std::byte*> seen;
    std::vector<std::pair<std::byte*, size_t>> blocks;
    for (size_t i = 0; i < 5000; ++i) {
        const size_t size = 16 + i % 700;
        auto* p = static_cast<std::byte*>(pool->Allocate(size));
        ASSERT_TRUE(seen.insert(p).second);
        std::memset(p, int(i & 0xff), size);
        blocks.emplace_back(p, size);
    }
    for (auto [p, size] : blocks) pool->Free(p, size);
    pool->Release();
}

Routine Counting(int& n) {
    for (;;) {
        co_await NextFrame{};
        ++n;
    }
}

TEST(RoutineFrames, AFrameMadeUnderAnEngineMayOutliveIt) {
    int n = 0;
    Routine kept;
    {
        Engine engine;
        kept = Counting(n);  // never started: still owned by this object
    }
    EXPECT_TRUE(kept.Valid());
    kept = Routine();  // freed into the pool the engine left behind
    Routine plain = Counting(n);  // no engine: from the heap
    EXPECT_TRUE(plain.Valid());
}

}  // namespace
}  // namespace kx
