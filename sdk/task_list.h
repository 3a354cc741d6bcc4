// The main-thread queue's storage: parameterless tasks of any type kept inline, one after
// another, in reusable blocks. A task is built in place from its arguments, so appending one
// copies its data once and allocates nothing once the blocks exist; draining keeps the blocks.
// Not synchronised: the dispatcher guards the list it appends to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace KXCore::SDK {

class TaskList {
public:
    static constexpr size_t kBlockBytes = 64 * 1024;

    // What a task takes in a block: the pointer to its operations, then the callable.
    template <class T>
    static constexpr size_t kEntrySize = (sizeof(void*) + sizeof(T) + 7) / 8 * 8;
    template <class T>
    static constexpr bool Fits = kEntrySize<T> <= kBlockBytes && alignof(T) <= 8;

    enum class Action { Run, Destroy };
    // Run: 1 when the task ran, 0 when there was nothing to call (an empty std::function or a
    // null function pointer);
    // Destroy: the entry's size.
    using Op = size_t (*)(void* callable, Action action);

    // One task: its operations, followed by the callable.
    struct Entry {
        Op op;

        void* callable() { return reinterpret_cast<std::byte*>(this) + sizeof(Op); }
        // False when there was nothing to call.
        bool Run() { return op(callable(), Action::Run) != 0; }
    };

    // Builds a T from the arguments in place; nothing is appended when that throws.
    template <class T, class... Args>
    void Emplace(Args&&... args) {
        static_assert(Fits<T>);
        EmplaceSized<T>(kEntrySize<T>, std::forward<Args>(args)...);
    }

    // As Emplace, for a T that keeps `tail` bytes of its own right behind it in the entry
    // (TailOf(this) from its constructor on) and tells their number back by tailBytes().
    template <class T, class... Args>
    void EmplaceWithTail(size_t tail, Args&&... args) {
        static_assert(Fits<T>);
        const size_t size = kEntrySize<T> + (tail + 7) / 8 * 8;
        if (size > kBlockBytes) throw std::length_error("A task is too large for the queue");
        EmplaceSized<T>(size, std::forward<Args>(args)...);
    }
    template <class T>
    static std::byte* TailOf(T* task) {
        return reinterpret_cast<std::byte*>(task) + (kEntrySize<T> - sizeof(Op));
    }
    template <class T>
    static const std::byte* TailOf(const T* task) {
        return reinterpret_cast<const std::byte*>(task) + (kEntrySize<T> - sizeof(Op));
    }

    constexpr TaskList() = default;
    ~TaskList();
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;

    bool empty() const { return m_current == 0 && (m_blocks.empty() || m_end == m_blocks[0]->data); }
    // Trades contents and blocks with the other list.
    void Swap(TaskList& other) noexcept;
    // Hands every task, in order, to visit(Entry&), which may run it, and destroys it after;
    // then the list is empty. visit must not throw; tasks appended meanwhile go to another list.
    template <class Visit>
    void Consume(Visit visit) {
        for (size_t b = 0; b <= m_current && b < m_blocks.size(); ++b) {
            Block& block = *m_blocks[b];
            std::byte* end = b == m_current ? m_end : block.end;
            for (std::byte* at = block.data; at < end;) {
                auto& entry = *reinterpret_cast<Entry*>(at);
                visit(entry);
                at += entry.op(entry.callable(), Action::Destroy);
            }
        }
        Reset();
    }
    // Destroys every task without running it.
    void Clear() {
        Consume([](Entry&) {});
    }

private:
    struct Block {
        std::byte* end;  // of the tasks, once a later block is being appended to
        alignas(8) std::byte data[kBlockBytes];
    };

    // Builds the task in an entry of size bytes (at most a block).
    template <class T, class... Args>
    void EmplaceSized(size_t size, Args&&... args) {
        std::byte* at = m_end;
        if (static_cast<size_t>(m_limit - at) < size) at = NextBlock();
        ::new (static_cast<void*>(at + sizeof(Op))) T{std::forward<Args>(args)...};
        ::new (static_cast<void*>(at)) Entry{&OpOf<T>};
        m_end = at + size;
    }

    template <class T>
    static size_t OpOf(void* callable, Action action) {
        auto& task = *static_cast<T*>(callable);
        if (action == Action::Destroy) {
            size_t size = kEntrySize<T>;
            if constexpr (requires { task.tailBytes(); }) size += (task.tailBytes() + 7) / 8 * 8;
            task.~T();
            return size;
        }
        if constexpr (std::is_same_v<T, std::function<void()>> || std::is_pointer_v<T>) {
            if (!task) return 0;
        }
        task();
        return 1;
    }

    // The start of the next block, which becomes the one appended to.
    std::byte* NextBlock();
    // Back to the start of the first block; blocks beyond a few are freed.
    void Reset();

    // The append cursor comes first: with the dispatcher's lock it fills one cache line.
    std::byte* m_end = nullptr;    // where the next task goes
    std::byte* m_limit = nullptr;  // the end of the block appended to
    size_t m_current = 0;          // that block's index
    std::vector<std::unique_ptr<Block>> m_blocks;
};

}  // namespace KXCore::SDK
