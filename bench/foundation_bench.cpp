// Foundation services on their hot paths, each against the plain code it stands in for:
// the event hub's per-frame walk against a loop over std::function (and the allocations of a
// walk, which must be none), localisation lookups against two hash-table lookups.
// Run with --benchmark_repetitions=7 --benchmark_report_aggregates_only=true and compare medians.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/global_event_detector.h"
#include "foundation/l10n_setting.h"
#include "platform/engine.h"

// Counts every allocation of the process, to show that a walk makes none. (The replaced pair
// is malloc and free underneath, which the compiler cannot see through.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<int64_t> g_allocations{0};
}
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSubscribers = 10000;

void BM_EventHubUpdateWalk(benchmark::State& state) {
    kx::Engine engine;
    int64_t calls = 0;
    for (int i = 0; i < kSubscribers; ++i) KXCommon::GlobalEventDetector::AddOnUpdate([&calls] { ++calls; }, i);
    auto hub = KXCommon::GlobalEventDetector::instance();
    hub->Update();
    int64_t before = g_allocations.load();
    for (auto _ : state) hub->Update();
    state.counters["allocs_per_walk"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_EventHubUpdateWalk);

// Baseline: a plain loop over the same callbacks in a vector of std::function.
void BM_BaselineFunctionLoop(benchmark::State& state) {
    int64_t calls = 0;
    std::vector<std::function<void()>> list;
    for (int i = 0; i < kSubscribers; ++i) list.emplace_back([&calls] { ++calls; });
    for (auto _ : state)
        for (auto& f : list) f();
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations() * kSubscribers);
}
BENCHMARK(BM_BaselineFunctionLoop);

constexpr int kKeys = 100000;

// Half of the looked-up keys are present in the paragraph, half are absent everywhere.
std::vector<std::string> LookupKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back((i % 2 ? "missing_" : "key_") + std::to_string(i));
    return keys;
}

KXCommon::L10NSetting MakeTable() {
    KXCommon::L10NSetting::Paragraph items{"Items", {}}, common{"Common", {{"ok", "OK"}}};
    for (int i = 0; i < kKeys; i += 2) items.keyTextPairs.push_back({"key_" + std::to_string(i), "text " + std::to_string(i)});
    return KXCommon::L10NSetting("en-US", {{"en-US", {items, common}}});
}

void BM_GetL10NText(benchmark::State& state) {
    auto table = MakeTable();
    auto keys = LookupKeys();
    for (auto _ : state)
        for (const auto& k : keys) benchmark::DoNotOptimize(table.GetL10NText("Items", k));
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_GetL10NText);

// Baseline: paragraph then key in two std::unordered_map lookups, the text copied out.
void BM_BaselineTwoMapLookups(benchmark::State& state) {
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> paragraphs;
    for (int i = 0; i < kKeys; i += 2) paragraphs["Items"]["key_" + std::to_string(i)] = "text " + std::to_string(i);
    const std::string paragraph = "Items", fallback = "UNDEFINED";
    auto keys = LookupKeys();
    for (auto _ : state)
        for (const auto& k : keys) {
            auto p = paragraphs.find(paragraph);
            auto t = p->second.find(k);
            std::string text = t == p->second.end() ? fallback : t->second;
            benchmark::DoNotOptimize(text);
        }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_BaselineTwoMapLookups);

}  // namespace

BENCHMARK_MAIN();
