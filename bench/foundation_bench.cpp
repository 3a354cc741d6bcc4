// Foundation services on their hot paths, each against the plain code it stands in for:
// the event hub's per-frame walk against a loop over std::function (and the allocations of a
// walk, which must be none), setter injection against assignments by hand, localisation lookups
// against two hash-table lookups.
// Run with --benchmark_repetitions=7 --benchmark_report_aggregates_only=true and compare medians.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/game_context.h"
#include "foundation/global_event_detector.h"
#include "foundation/l10n_setting.h"
#include "platform/engine.h"

// Counts every allocation of the process, to show that a walk makes none.
#include "bench/allocation_counter.h"

namespace {

constexpr int kSubscribers = 10000;

void BM_EventHubUpdateWalk(benchmark::State& state) {
    kx::Engine engine;
    int64_t calls = 0;
    for (int i = 0; i < kSubscribers; ++i) KXCommon::GlobalEventDetector::AddOnUpdate([&calls] { ++calls; }, i);
    auto hub = KXCommon::GlobalEventDetector::instance();
    hub->Update();
    int64_t before = kx::bench::AllocationCount();
    for (auto _ : state) hub->Update();
    state.counters["allocs_per_walk"] = static_cast<double>(kx::bench::AllocationCount() - before) / static_cast<double>(state.iterations());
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

// Setter injection: Resolve of a new object of a mapped type with 8 marked properties (4 by type,
// 4 by key) against the 8 assignments written by hand.
template <int N>
struct Service {};
struct Target {
    std::shared_ptr<Service<1>> s1;
    std::shared_ptr<Service<2>> s2;
    std::shared_ptr<Service<3>> s3;
    std::shared_ptr<Service<4>> s4;
    std::shared_ptr<Service<5>> s5;
    std::shared_ptr<Service<6>> s6;
    std::shared_ptr<Service<7>> s7;
    std::shared_ptr<Service<8>> s8;
};

void RegisterTarget() {
    using kx::PropertyAccess;
    using KXCommon::Injectable;
    kx::TypeRegistry::Instance()
        .Register<Target>("Bench.Target")
        .Constructor<>()
        .Settable("S1", &Target::s1, PropertyAccess::Public, {Injectable()})
        .Settable("S2", &Target::s2, PropertyAccess::Public, {Injectable()})
        .Settable("S3", &Target::s3, PropertyAccess::Public, {Injectable()})
        .Settable("S4", &Target::s4, PropertyAccess::Public, {Injectable()})
        .Settable("S5", &Target::s5, PropertyAccess::Public, {Injectable("svc5")})
        .Settable("S6", &Target::s6, PropertyAccess::Public, {Injectable("svc6")})
        .Settable("S7", &Target::s7, PropertyAccess::Public, {Injectable("svc7")})
        .Settable("S8", &Target::s8, PropertyAccess::Public, {Injectable("svc8")});
}

void BM_ResolveEightProperties(benchmark::State& state) {
    static bool registered = (RegisterTarget(), true);
    (void)registered;
    KXCommon::GameContextImpl context;
    context.Register(std::make_shared<Service<1>>());
    context.Register(std::make_shared<Service<2>>());
    context.Register(std::make_shared<Service<3>>());
    context.Register(std::make_shared<Service<4>>());
    context.Register("svc5", std::make_shared<Service<5>>());
    context.Register("svc6", std::make_shared<Service<6>>());
    context.Register("svc7", std::make_shared<Service<7>>());
    context.Register("svc8", std::make_shared<Service<8>>());
    Target mapped;
    context.Resolve(mapped);  // maps the type
    for (auto _ : state) {
        Target target;
        context.Resolve(target);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_ResolveEightProperties);

// Baseline: the same eight services assigned directly to a new object.
void BM_BaselineEightSetters(benchmark::State& state) {
    auto s1 = std::make_shared<Service<1>>();
    auto s2 = std::make_shared<Service<2>>();
    auto s3 = std::make_shared<Service<3>>();
    auto s4 = std::make_shared<Service<4>>();
    auto s5 = std::make_shared<Service<5>>();
    auto s6 = std::make_shared<Service<6>>();
    auto s7 = std::make_shared<Service<7>>();
    auto s8 = std::make_shared<Service<8>>();
    for (auto _ : state) {
        Target target;
        target.s1 = s1;
        target.s2 = s2;
        target.s3 = s3;
        target.s4 = s4;
        target.s5 = s5;
        target.s6 = s6;
        target.s7 = s7;
        target.s8 = s8;
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_BaselineEightSetters);

}  // namespace

BENCHMARK_MAIN();
