// Foundation services on their hot paths, each against the plain code it stands in for:
// localisation lookups against two hash-table lookups.
// Run with --benchmark_repetitions=7 --benchmark_report_aggregates_only=true and compare medians.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/l10n_setting.h"

namespace {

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
