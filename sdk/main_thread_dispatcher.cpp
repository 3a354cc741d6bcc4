#include "platform/game_object.h"
#include "sdk/main_thread_dispatcher.h"

#include <exception>
#include <mutex>
#include <utility>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace KXCore::SDK {

namespace {

using Task = MainThreadDispatcher::Task;
using Entry = TaskList::Entry;

// Process-wide; constant-initialised, so posting works before any other static is built.
// What the posting threads touch sits on its own cache line, apart from the game thread's.
struct DispatcherState {
    alignas(64) std::mutex lock;  // guards postTasks only
    TaskList postTasks;           // pending, in posting order
    // Game thread only: this frame's run; whether it is under way; whether the dispatcher
    // went away during it, so that the rest is dropped.
    alignas(64) TaskList executing;
    bool running = false;
    bool dropRun = false;
    kx::Ref<MainThreadDispatcher> instance;
};

constinit DispatcherState g_state;

void RunGuarded(Entry& task, const kx::GameObject* context) {
    try {
        if (!task.Run()) kx::Log::Error("A posted task is empty", context);
    } catch (const std::exception& e) {
        kx::Log::Error(e.what(), context);
    } catch (...) {
        kx::Log::Error("A posted task threw a value that is not an exception", context);
    }
}

// The dropped tasks are destroyed outside the lock: their destructors may post.
void ClearAll() {
    TaskList dropped;
    {
        std::lock_guard lock(g_state.lock);
        dropped.Swap(g_state.postTasks);
    }
    dropped.Clear();
    if (g_state.running)
        g_state.dropRun = true;
    else
        g_state.executing.Clear();
    g_state.instance.Reset();
}

}  // namespace

void MainThreadDispatcher::PostTask(Task task) {
    std::lock_guard lock(g_state.lock);
    g_state.postTasks.Emplace<Task>(std::move(task));
}

void MainThreadDispatcher::Append(void (*build)(TaskList&, void*), void* context) {
    std::lock_guard lock(g_state.lock);
    build(g_state.postTasks, context);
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
    if (g_state.running) return;  // an Update from inside a task
    {
        std::lock_guard lock(g_state.lock);
        if (g_state.postTasks.empty()) return;
        g_state.executing.Swap(g_state.postTasks);  // executing is empty between frames
    }
    // A task may destroy the dispatcher, which drops the rest of the run.
    const kx::GameObject* context = &gameObject();
    g_state.running = true;
    g_state.dropRun = false;
    g_state.executing.Consume([context](Entry& task) {
        if (!g_state.dropRun) RunGuarded(task, context);
    });
    g_state.running = false;
}

void MainThreadDispatcher::OnDestroy() { ClearAll(); }

}  // namespace KXCore::SDK
