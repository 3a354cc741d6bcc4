// Rewarded-video events from SDK threads to the game thread: 8 threads raise 100,000 events each
// (the eight kinds in turn, or only the five without texts, with the SDK's arguments) through
// the ad adapter's subscribed handlers, while the game thread steps frames until every adapter
// callback has run; against the same number of plain MainThreadDispatcher::PostTask calls in the
// same run. The counters report the tasks run per load, so anything lost or run twice shows as a
// figure off 800,000.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ad_mediation_sdk.h"
#include "platform/app_settings.h"
#include "platform/app_settings.h"
#include "platform/engine.h"
#include "platform/recording_ad_mediation_sdk.h"
#include "sdk/adapters/topon_ad_adapter.h"
#include "sdk/main_thread_dispatcher.h"

namespace {

using KXCore::SDK::MainThreadDispatcher;
using KXCore::SDK::Ad::ToponAdAdapter;

constexpr int kThreads = 8;
constexpr int kEventsEach = 100'000;
constexpr int kTotal = kThreads * kEventsEach;
constexpr const char* kPlacement = "b0123456789abc";

struct LoadResult {
    double seconds = 0;
    int ran = 0;
};

// An engine with a live dispatcher; `load` gets the engine and the game-thread counter.
template <class Load>
LoadResult InEngine(Load load) {
    MainThreadDispatcher::ResetForTests();
    kx::Engine engine;
    engine.settings().Set("ToponAdAdapter.APP_KEY", "00112233445566778899aabbccddeeff");
    engine.settings().Set("ToponAdAdapter.APP_ID", "a0123456789abc");
    engine.settings().Set("ToponAdAdapter.REWARD_AD_ID", kPlacement);
    MainThreadDispatcher::CreateOrGet();
    engine.Step(1.0 / 60);
    int ran = 0;
    auto result = load(engine, ran);
    engine.Step(1.0 / 60);  // anything posted twice would run now
    result.ran = ran;
    MainThreadDispatcher::ResetForTests();
    return result;
}

// The threads run post(thread, i) for every i while the game thread steps until `ran` is full.
template <class Post>
double RunThreads(kx::Engine& engine, const int& ran, Post post) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            while (!go.load(std::memory_order_acquire)) std::this_thread::yield();
            for (int i = 0; i < kEventsEach; ++i) post(t, i);
        });
    const auto start = std::chrono::steady_clock::now();
    go.store(true, std::memory_order_release);
    while (ran < kTotal) engine.Step(1.0 / 60);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (auto& t : threads) t.join();
    return seconds;
}

// The events each thread raises in turn.
enum class Mix { EightKinds, WithoutTexts };

LoadResult AdapterLoad(Mix mix) {
    return InEngine([mix](kx::Engine& engine, int& ran) {
        auto sdk = std::make_shared<kx::RecordingAdMediationSdk>();
        kx::AdMediationSdk::Install(sdk);
        auto adapter = std::make_shared<ToponAdAdapter>();
        adapter->Init("u1", 7);
        adapter->AdLoaded = [&ran] { ++ran; };
        adapter->AdLoadFail = [&ran] { ++ran; };
        adapter->AdShow = [&ran](const std::string&, const std::string&) { ++ran; };
        adapter->AdComplete = [&ran] { ++ran; };
        adapter->AdPlayFail = [&ran](const std::string&, const std::string&) { ++ran; };
        adapter->AdClicked = [&ran](const std::string&, const std::string&) { ++ran; };
        adapter->AdOnReward = [&ran](const kx::AdEventArgs&) { ++ran; };
        adapter->AdClose = [&ran] { ++ran; };
        const kx::RewardedVideoHandlers h = sdk->Subscriptions().front();
        const kx::AdCallbackInfo info{15, "resp-1", 0.25, "CNY", "CN", "unit-9", "np-3"};
        const kx::AdEventArgs ad{kPlacement, info};
        const kx::AdErrorEventArgs error{kPlacement, "2001", "no fill"};
        const kx::AdCloseEventArgs close{kPlacement, info, true};
        LoadResult result;
        // Without texts: load, start, end, click and close, whose arguments are the placement,
        // the network id and flags; the others carry texts (error messages, revenue details).
        static constexpr int kWithoutTexts[] = {0, 2, 3, 5, 7};
        result.seconds = RunThreads(engine, ran, [&](int, int i) {
            switch (mix == Mix::EightKinds ? i % 8 : kWithoutTexts[i % 5]) {
                case 0: h.onLoaded(ad); break;
                case 1: h.onLoadFailed(error); break;
                case 2: h.onVideoStart(ad); break;
                case 3: h.onVideoEnd(ad); break;
                case 4: h.onVideoFailed(error); break;
                case 5: h.onClick(ad); break;
                case 6: h.onReward(ad); break;
                default: h.onClose(close); break;
            }
        });
        adapter.reset();
        kx::AdMediationSdk::Install(nullptr);
        return result;
    });
}

LoadResult PlainLoad() {
    return InEngine([](kx::Engine& engine, int& ran) {
        LoadResult result;
        result.seconds = RunThreads(engine, ran, [&ran](int, int) { MainThreadDispatcher::PostTask([&ran] { ++ran; }); });
        return result;
    });
}

// Both loads in turn, alternating which goes first, so a busy machine weighs on both alike.
// ratio is the adapter's event throughput over the plain posts'.
void BM_AdEventsVsPlainPosts(benchmark::State& state) {
    const auto mix = static_cast<Mix>(state.range(0));
    double ours = 0, plain = 0;
    double ran = 0, plainRan = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        LoadResult a, b;
        if (oursFirst) {
            a = AdapterLoad(mix);
            b = PlainLoad();
        } else {
            b = PlainLoad();
            a = AdapterLoad(mix);
        }
        oursFirst = !oursFirst;
        ours += a.seconds;
        plain += b.seconds;
        ran += a.ran;
        plainRan += b.ran;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / runs * 1e3;
    state.counters["plain_ms"] = plain / runs * 1e3;
    state.counters["ratio"] = plain / ours;
    state.counters["ran_per_run"] = ran / runs;
    state.counters["plain_ran_per_run"] = plainRan / runs;
}
BENCHMARK(BM_AdEventsVsPlainPosts)
    ->ArgName("without_texts")
    ->Arg(static_cast<int>(Mix::EightKinds))
    ->Arg(static_cast<int>(Mix::WithoutTexts))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
