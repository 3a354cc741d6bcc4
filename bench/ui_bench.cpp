// The UI manager's window flow and the tween pass, each against a plain baseline: 1,000
// stacked windows opened and closed by CloseAllWindow until idle, against instantiating and
// destroying the same objects over as many frames; a frame of 10,000 tweens against a plain
// loop writing the same eased values.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/object_template.h"
#include "platform/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"
#include "ui/window_view.h"

namespace {

using namespace Orvanta::UI;

constexpr int kWindows = 1000;
constexpr int kTweens = 10000;

struct Scene {
    kx::Engine engine;
    kx::Ref<UIManager> manager;
    kx::Ref<kx::RectTransform> tmpl;
    Scene() {
        RegisterUITypes();
        auto root = kx::GameObject::Create("UIRoot");
        auto rt = root->AddComponent<kx::RectTransform>();
        root->AddComponent<kx::Canvas>();
        root->AddComponent<kx::CanvasGroup>();
        manager = root->AddComponent<UIManager>();
        manager->m_ViewRoot = rt;
        auto overlay = kx::GameObject::Create("Overlay");
        manager->m_ModelOverlayTemplate = overlay->AddComponent<kx::RectTransform>();
        overlay->AddComponent<ModalOverlay>();
        auto w = kx::GameObject::Create("W");
        w->SetActive(false);
        tmpl = w->AddComponent<kx::RectTransform>();
        w->AddComponent<kx::Canvas>();
        w->AddComponent<kx::CanvasGroup>();
        w->AddComponent<WindowView>();
        manager->ViewTemplates().push_back({"W", tmpl, ViewType::Window});
        manager->InitAsync();
        engine.Step(0.1);
        engine.Step(0.1);
    }
};

int g_flowFrames = 0;

void BM_StackedWindowsOpenAndCloseAll(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        int frames = 0;
        for (int i = 0; i < kWindows; ++i) s.manager->PopupWindow("W");
        while (s.manager->IsWindowOpening()) s.engine.Step(0.1), ++frames;
        s.manager->CloseAllWindow();
        while (s.manager->GetWindowCount() > 0 || !s.manager->Interactable()) s.engine.Step(0.1), ++frames;
        g_flowFrames = frames;
    }
    state.counters["frames"] = g_flowFrames;
}
BENCHMARK(BM_StackedWindowsOpenAndCloseAll)->Unit(benchmark::kMillisecond);

// Baseline: the same copies made, kept and destroyed one by one over as many frames.
void BM_BaselineInstantiateAndDestroy(benchmark::State& state) {
    Scene s;
    auto& layer = *s.manager->GetLayer(LayerName::Popup);
    for (auto _ : state) {
        std::vector<kx::Ref<kx::GameObject>> copies;
        for (int i = 0; i < kWindows; ++i) {
            auto c = kx::Instantiate(s.tmpl->gameObject());
            c->SetParent(&layer.gameObject(), true);
            c->SetActive(true);
            copies.push_back(c);
        }
        int frames = g_flowFrames > 0 ? g_flowFrames : 3 * kWindows;
        for (int f = 0; f < frames; ++f) {
            if (!copies.empty() && f % 3 == 2) {
                kx::Destroy(*copies.back());
                copies.pop_back();
            }
            s.engine.Step(0.1);
        }
        for (auto& c : copies) kx::Destroy(*c);
        s.engine.Step(0.1);
    }
}
BENCHMARK(BM_BaselineInstantiateAndDestroy)->Unit(benchmark::kMillisecond);

std::vector<kx::Ref<kx::GameObject>> Targets(int n) {
    std::vector<kx::Ref<kx::GameObject>> out;
    for (int i = 0; i < n; ++i) out.push_back(kx::GameObject::Create("t"));
    return out;
}

void BM_FrameOfTweens(benchmark::State& state) {
    kx::Engine engine;
    auto targets = Targets(kTweens);
    for (auto& t : targets) kx::Tweens::DOLocalMoveX(t->transform(), 100, 1e6);
    engine.Step(1.0 / 60);
    for (auto _ : state) engine.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameOfTweens);

// Baseline: the same eased values written by a plain loop inside an otherwise empty frame.
void BM_BaselineEasedLoop(benchmark::State& state) {
    kx::Engine engine;
    auto targets = Targets(kTweens);
    std::vector<kx::Transform*> list;
    for (auto& t : targets) list.push_back(&t->transform());
    double start = engine.clock().time;
    engine.Step(1.0 / 60);
    for (auto _ : state) {
        engine.Step(1.0 / 60);
        float t = static_cast<float>((engine.clock().time - start) / 1e6);
        for (auto* tr : list) tr->localPosition.x = 0 + (100 - 0) * kx::Evaluate(kx::Ease::OutQuad, t);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_BaselineEasedLoop);

}  // namespace

BENCHMARK_MAIN();
