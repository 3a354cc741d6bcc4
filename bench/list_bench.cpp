// Cost of one frame of a scrolled list view: a vertical list of fixed or measured item sizes,
// 10,000 or 1,000,000 items, scrolled each frame near the bottom so views rebind. Reports the
// frame time and the heap allocations per frame after warm-up (enter animations off, and on;
// one caption for every item, or a distinct caption per item that each rebind redraws; a grid
// of three columns too).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/allocation_counter.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/testing/list_row_template.h"
#include "ui/ui_list_item_view_standard.h"
#include "ui/ui_list_view.h"


namespace {

using Orvanta::UI::ListItemPtr;
using Orvanta::UI::UIListItemViewStandard;
using Orvanta::UI::UIListView;

// Measured lists ask the view: the item's integer tag is its height.
class BenchView : public UIListItemViewStandard {
public:
    kx::Vector2 MeasureSize(const ListItemPtr& item) override {
        return {160, item ? static_cast<float>(item->IntTag()) : 42.0f};
    }
};

struct ListScene {
    kx::Engine engine;
    kx::Ref<UIListView> list;
    kx::Ref<kx::ScrollRect> scroll;

    ListScene(int count, bool measured, bool enterAnim, bool captions, bool grid) {
        Orvanta::UI::RegisterListViewTypes();
        kx::TypeRegistry::Instance().Register<BenchView>("Bench.BenchView").Base<UIListItemViewStandard>();
        engine.application().screenWidth = 1000;
        engine.application().screenHeight = 1000;
        auto canvas = kx::GameObject::Create("Canvas");
        canvas->AddComponent<kx::RectTransform>();
        canvas->AddComponent<kx::Canvas>();
        auto view = Orvanta::UI::testing::MakeListRowTemplate<BenchView>(*canvas);

        auto go = kx::GameObject::Create("List");
        go->SetParent(canvas.get(), false);
        auto rect = go->AddComponent<kx::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
        rect->sizeDelta = {grid ? 520.0f : 160.0f, 600};
        scroll = go->AddComponent<kx::ScrollRect>();
        list = go->AddComponent<UIListView>();
        list->m_ItemTemplate = view;
        list->m_ScrollRect = scroll;
        list->m_LayoutSetting.autoItemSize = measured;
        if (grid) {
            list->m_LayoutSetting.layoutMode = Orvanta::UI::LayoutMode::Grid;
            list->m_LayoutSetting.startAxis = kx::GridAxis::Horizontal;  // rows of three, scrolled vertically
            list->m_LayoutSetting.column = 3;
        }
        list->m_ItemAnimParam.playEnterAnim = enterAnim;
        list->Init();
        list->DataCollection().Reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            list->AddItem(captions ? "Reward item #" + std::to_string(i) : "item", "", 30 + (i % 7) * 5);
        engine.Step(1.0 / 60);
    }

    // Near the bottom, stepping 37 units a frame over a window of 40 steps and back.
    void ScrollFrame(long long frame) {
        const float dy = list->ContentSize().y - list->ViewportSize().y;
        const long long k = frame % 80;
        const float offset = dy - 3000 + static_cast<float>(k < 40 ? k : 80 - k) * 37;
        scroll->SetNormalizedPosition({0, 1 - offset / dy});
        engine.Step(1.0 / 60);
    }
};

void BM_ListScroll(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool measured = state.range(1) != 0;
    const bool enterAnim = state.range(2) != 0;
    const bool captions = state.range(3) != 0;
    const bool grid = state.range(4) != 0;
    ListScene scene(count, measured, enterAnim, captions, grid);
    long long frame = 0;
    for (int i = 0; i < 400; ++i) scene.ScrollFrame(frame++);  // warm-up: every binding seen once
    const int views = static_cast<int>(scene.list->InViewItemIndices().size());
    const long long before = kx::bench::AllocationCount();
    for (auto _ : state) scene.ScrollFrame(frame++);
    const long long allocations = kx::bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["views"] = views;
    state.SetLabel(std::string(measured ? "measured" : "fixed") + (enterAnim ? ", enter animations" : "") +
                   (captions ? ", captions" : "") + (grid ? ", grid" : ""));
}
BENCHMARK(BM_ListScroll)
    ->ArgNames({"items", "measured", "anim", "captions", "grid"})
    ->Args({10000, 0, 0, 0, 0})
    ->Args({1000000, 0, 0, 0, 0})
    ->Args({10000, 1, 0, 0, 0})
    ->Args({1000000, 1, 0, 0, 0})
    ->Args({10000, 0, 1, 0, 0})
    ->Args({1000000, 0, 1, 0, 0})
    ->Args({10000, 0, 0, 1, 0})
    ->Args({1000000, 0, 0, 1, 0})
    ->Args({10000, 1, 0, 1, 0})
    ->Args({1000000, 1, 0, 1, 0})
    ->Args({1000000, 0, 1, 1, 0})
    ->Args({1000000, 0, 0, 1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
