#include "platform/game_object.h"
#include "sdk/main_thread_dispatcher.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace KXCore::SDK {

namespace {

using Task = MainThreadDispatcher::Task;

// Process-wide; constant-initialised, so posting works before any other static is built.
// What the posting threads touch sits on its own cache line, apart from the game thread's.
struct DispatcherState {
    alignas(64) std::mutex lock;  // guards postTasks only
    std::vector<Task> postTasks;  // pending, in posting order
    alignas(64) std::vector<Task> executing;  // this frame's run; game thread only
    kx::Ref<MainThreadDispatcher> instance;
};

constinit DispatcherState g_state;

void RunGuarded(const Task& task, const kx::GameObject* context) {
    try {
        if (!task) {
            kx::Log::Error("A posted task is empty", context);
            return;
        }
        task();
    } catch (const std::exception& e) {
        kx::Log::Error(e.what(), context);
    } catch (...) {
        kx::Log::Error("A posted task threw a value that is not an exception", context);
    }
}

void ClearAll() {
    {
        std::lock_guard lock(g_state.lock);
        g_state.postTasks.clear();
    }
    g_state.executing.clear();
    g_state.instance.Reset();
}

}  // namespace

void MainThreadDispatcher::PostTask(Task task) {
    std::lock_guard lock(g_state.lock);
    g_state.postTasks.push_back(std::move(task));
}

void MainThreadDispatcher::CreateOrGet() {
    if (g_state.instance) return;
    if (!kx::Application::isPlaying()) return;
    auto go = kx::GameObject::Create("MainThreadDispatcher");
    g_state.instance = go->AddComponent<MainThreadDispatcher>();
    go->DontDestroyOnLoad();
}

void MainThreadDispatcher::ResetForTests() { ClearAll(); }

void MainThreadDispatcher::Awake() { gameObject().DontDestroyOnLoad(); }

void MainThreadDispatcher::Update() {
    auto& executing = g_state.executing;
    {
        std::lock_guard lock(g_state.lock);
        if (g_state.postTasks.empty()) return;
        // executing is empty between frames: trading the lists keeps both capacities.
        if (executing.empty()) {
            executing.swap(g_state.postTasks);
        } else {
            for (auto& t : g_state.postTasks) executing.push_back(std::move(t));
            g_state.postTasks.clear();
        }
    }
    // A task may destroy the dispatcher, which clears executing: re-read the size each step and
    // run each task from a local.
    for (size_t i = 0; i < executing.size(); ++i) {
        Task task = std::move(executing[i]);
        RunGuarded(task, &gameObject());
    }
    executing.clear();
}

void MainThreadDispatcher::OnDestroy() { ClearAll(); }

}  // namespace KXCore::SDK
