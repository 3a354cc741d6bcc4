// Carries work from foreign threads (SDK and Java listener callbacks) onto the game thread: any
// thread posts a parameterless task; once per frame the one dispatcher object runs every task
// posted since the previous frame, in posting order.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/component.h"
#include "sdk/task_list.h"

namespace KXCore::SDK {

class MainThreadDispatcher final : public kx::Component {
public:
    using Task = std::function<void()>;

    // Any thread: appends the task under the queue's lock; never runs it and never waits for
    // game work. Tasks posted while no dispatcher is alive wait for the next one.
    static void PostTask(Task task);
    // The same for any other callable, kept in the queue as it is (no std::function around it).
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Task> && std::is_invocable_v<std::decay_t<F>&>)
    static void PostTask(F&& task) {
        PostEmplaced<std::decay_t<F>>(std::forward<F>(task));
    }
    // As PostTask, for a task of type T (a callable) built from the arguments right in the
    // queue, under its lock: the task's data is copied once and nothing is allocated for it.
    template <class T, class... Args>
    static void PostEmplaced(Args&&... args) {
        if constexpr (TaskList::Fits<T>) {
            auto build = [&](TaskList& list) { list.Emplace<T>(std::forward<Args>(args)...); };
            Append([](TaskList& list, void* b) { (*static_cast<decltype(build)*>(b))(list); }, &build);
        } else {
            PostTask(Task(T{std::forward<Args>(args)...}));
        }
    }
    // As PostEmplaced, for a T with a tail of its own (TaskList::EmplaceWithTail).
    template <class T, class... Args>
    static void PostWithTail(size_t tailBytes, Args&&... args) {
        auto build = [&](TaskList& list) { list.EmplaceWithTail<T>(tailBytes, std::forward<Args>(args)...); };
        Append([](TaskList& list, void* b) { (*static_cast<decltype(build)*>(b))(list); }, &build);
    }
    // Game thread: creates the object "MainThreadDispatcher", kept across scene loads, when none
    // is alive and the application is playing; otherwise does nothing.
    static void CreateOrGet();

    // Test support, never called by runtime code: drops the pending tasks and the dispatcher.
    static void ResetForTests();

    void Awake() override;
    // Swaps the pending tasks out under the lock and runs them outside it; a failing task is
    // logged with its message and the rest still run.
    void Update() override;
    // Drops every pending task and forgets the dispatcher.
    void OnDestroy() override;

private:
    // Any thread: calls build(list, context) under the queue's lock with the list to append to.
    static void Append(void (*build)(TaskList&, void*), void* context);
};

}  // namespace KXCore::SDK
