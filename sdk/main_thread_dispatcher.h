// Carries work from foreign threads (SDK and Java listener callbacks) onto the game thread: any
// thread posts a parameterless task; once per frame the one dispatcher object runs every task
// posted since the previous frame, in posting order.
#pragma once

#include <functional>

#include "platform/component.h"

namespace KXCore::SDK {

class MainThreadDispatcher final : public kx::Component {
public:
    using Task = std::function<void()>;

    // Any thread: appends the task under the queue's lock; never runs it and never waits for
    // game work. Tasks posted while no dispatcher is alive wait for the next one.
    static void PostTask(Task task);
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
};

}  // namespace KXCore::SDK
