// Main-thread queue under load: 8 producer threads post 100,000 tasks each while the game thread
// steps frames and drains once per frame, against a plain mutex + vector queue drained the same
// way by a component in the same kind of engine. Every task checks that it runs in its
// producer's order; the counters report the tasks run and any out of order. Also the cost of
// one empty frame's drain.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "sdk/main_thread_dispatcher.h"

namespace {

using KXCore::SDK::MainThreadDispatcher;
using Task = std::function<void()>;

constexpr int kProducers = 8;
constexpr int kPostsEach = 100'000;
constexpr int kTotal = kProducers * kPostsEach;

// The queue one would write first: one mutex, one vector, the pending list moved out per frame.
class PlainQueue {
public:
    void Post(Task task) {
        std::lock_guard lock(m_lock);
        m_pending.push_back(std::move(task));
    }
    void Drain() {
        std::vector<Task> run;
        {
            std::lock_guard lock(m_lock);
            run.swap(m_pending);
        }
        for (auto& t : run) t();
    }

private:
    std::mutex m_lock;
    std::vector<Task> m_pending;
};

PlainQueue* g_plain = nullptr;

class PlainDrainer : public kx::Component {
public:
    void Update() override { g_plain->Drain(); }
};

// Game-thread bookkeeping of one run: the next number each producer must show.
struct Tally {
    std::vector<int> next = std::vector<int>(kProducers, 0);
    int ran = 0;
    int outOfOrder = 0;
    void Ran(int producer, int i) {
        if (next[producer] != i) ++outOfOrder;
        next[producer] = i + 1;
        ++ran;
    }
};

struct LoadResult {
    double seconds = 0;
    int ran = 0;
    int outOfOrder = 0;
};

// One load: the producers post while the game thread steps frames until every task has run.
template <class PostFn>
LoadResult RunLoad(kx::Engine& engine, PostFn post) {
    Tally tally;
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([&, p] {
            while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
            for (int i = 0; i < kPostsEach; ++i) post([&tally, p, i] { tally.Ran(p, i); });
        });
    const auto start = std::chrono::steady_clock::now();
    go.store(true, std::memory_order_release);
    while (tally.ran < kTotal) engine.Step(1.0 / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& t : producers) t.join();
    return {seconds, tally.ran, tally.outOfOrder};
}

LoadResult DispatcherLoad() {
    MainThreadDispatcher::ResetForTests();
    kx::Engine engine;
    MainThreadDispatcher::CreateOrGet();
    engine.Step(1.0 / 60);
    auto result = RunLoad(engine, [](Task t) { MainThreadDispatcher::PostTask(std::move(t)); });
    MainThreadDispatcher::ResetForTests();
    return result;
}

LoadResult PlainLoad() {
    PlainQueue queue;
    g_plain = &queue;
    kx::Engine engine;
    kx::GameObject::Create("PlainDrainer")->AddComponent<PlainDrainer>();
    engine.Step(1.0 / 60);
    auto result = RunLoad(engine, [&](Task t) { queue.Post(std::move(t)); });
    g_plain = nullptr;
    return result;
}

// Both queues under the same load, alternating which goes first, so a busy machine weighs on
// both alike. ratio is the dispatcher's throughput over the plain queue's.
void BM_DispatcherVsPlainQueue(benchmark::State& state) {
    double ours = 0, plain = 0;
    int ran = 0, plainRan = 0, outOfOrder = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        LoadResult a, b;
        if (oursFirst) {
            a = DispatcherLoad();
            b = PlainLoad();
        } else {
            b = PlainLoad();
            a = DispatcherLoad();
        }
        oursFirst = !oursFirst;
        ours += a.seconds;
        plain += b.seconds;
        ran += a.ran;
        plainRan += b.ran;
        outOfOrder += a.outOfOrder + b.outOfOrder;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / runs * 1e3;
    state.counters["plain_ms"] = plain / runs * 1e3;
    state.counters["ratio"] = plain / ours;
    state.counters["ours_tasks_per_s"] = ran / ours;
    state.counters["ran_per_run"] = ran / runs;
    state.counters["plain_ran_per_run"] = plainRan / runs;
    state.counters["out_of_order"] = outOfOrder;
}
BENCHMARK(BM_DispatcherVsPlainQueue)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// A frame with nothing posted: the drain only takes and releases the lock.
void BM_EmptyFrameDrain(benchmark::State& state) {
    MainThreadDispatcher::ResetForTests();
    kx::Engine engine;
    MainThreadDispatcher::CreateOrGet();
    auto dispatcher = engine.FindObject("MainThreadDispatcher")->GetComponent<MainThreadDispatcher>();
    for (auto _ : state) dispatcher->Update();
    MainThreadDispatcher::ResetForTests();
}
BENCHMARK(BM_EmptyFrameDrain);

}  // namespace

BENCHMARK_MAIN();
