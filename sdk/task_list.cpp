/*
 * Moves the append cursor through the blocks: on to a kept or new one when an entry does not fit,
 * back to the first after a drain.
 */
#include "sdk/task_list.h"

#include <utility>

namespace KXCore::SDK {

namespace {
constexpr size_t kKeptBlocks = 4;  // what a list keeps after a drain (256 KiB)
}

TaskList::~TaskList() { Clear(); }

void TaskList::Swap(TaskList& other) noexcept {
    std::swap(m_end, other.m_end);
    std::swap(m_limit, other.m_limit);
    std::swap(m_current, other.m_current);
    m_blocks.swap(other.m_blocks);
}

std::byte* TaskList::NextBlock() {
    const bool started = m_end != nullptr;
    const size_t next = started ? m_current + 1 : 0;
    if (next == m_blocks.size()) m_blocks.push_back(std::make_unique_for_overwrite<Block>());
    // Consume stops at this mark in a full block. It is set after the allocation, so a throw there
    // leaves the cursor unchanged.
    if (started) m_blocks[m_current]->end = m_end;
    m_current = next;
    m_end = m_blocks[next]->data;
    m_limit = m_end + kBlockBytes;
    return m_end;
}

void TaskList::Reset() {
    if (m_blocks.size() > kKeptBlocks) m_blocks.resize(kKeptBlocks);
    m_current = 0;
    m_end = m_blocks.empty() ? nullptr : m_blocks[0]->data;
    m_limit = m_end ? m_end + kBlockBytes : nullptr;
}

}  // namespace KXCore::SDK
