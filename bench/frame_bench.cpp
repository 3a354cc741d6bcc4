// Cost of one engine frame: components with an update hook and routines waiting one frame,
// each against a plain baseline over the same work; and the empty frame.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace {

class Ticker : public kx::Component {
public:
    int64_t ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

constexpr int kCount = 10000;

void BM_EmptyFrame(benchmark::State& state) {
    kx::Engine engine;
    for (auto _ : state) engine.Step(1.0 / 60);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithUpdateHooks(benchmark::State& state) {
    kx::Engine engine;
    for (int i = 0; i < kCount; ++i) kx::GameObject::Create("t")->AddComponent<Ticker>();
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameWithUpdateHooks);

// Baseline: a plain loop of virtual calls over the same components.
void BM_BaselineVirtualCalls(benchmark::State& state) {
    kx::Engine engine;
    std::vector<kx::Component*> list;
    for (int i = 0; i < kCount; ++i) list.push_back(kx::GameObject::Create("t")->AddComponent<Ticker>().get());
    for (auto _ : state)
        for (auto* c : list) c->Update();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselineVirtualCalls);

kx::Routine WaitForever(int64_t& n) {
    for (;;) {
        co_await kx::NextFrame{};
        benchmark::DoNotOptimize(++n);
    }
}

void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    kx::Engine engine;
    auto host = kx::GameObject::Create("host")->AddComponent<Ticker>();
    host->SetEnabled(false);
    int64_t n = 0;
    for (int i = 0; i < kCount; ++i) host->StartCoroutine(WaitForever(n));
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_FrameWithWaitingRoutines);

// Baseline: a plain vector of callbacks doing the same increment.
void BM_BaselineCallbacks(benchmark::State& state) {
    int64_t n = 0;
    std::vector<std::function<void()>> callbacks(kCount, [&n] { benchmark::DoNotOptimize(++n); });
    for (auto _ : state)
        for (auto& f : callbacks) f();
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BaselineCallbacks);

}  // namespace

BENCHMARK_MAIN();
