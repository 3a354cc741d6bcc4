// Transition effects and simple images, each against a plain baseline: EffectHelper.Play of a
// zoom-and-fade clip on 1,000 targets run to its end, against the same two tweens started
// directly; the meshes of 10,000 simple images rebuilt in a frame, against a plain loop writing
// the same vertices.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/texture.h"
#include "platform/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/abstract_simple_image.h"
#include "ui/effect_helper.h"

namespace {

using namespace Orvanta::UI;

constexpr int kTargets = 1000;
constexpr int kImages = 10000;
constexpr int kFramesToEnd = 4;  // a 0.3 s clip at 0.1 s frames

struct Scene {
    kx::Engine engine;
    kx::Ref<kx::GameObject> root;
    explicit Scene(int children) {
        engine.application().screenWidth = 1080;
        engine.application().screenHeight = 1920;
        root = kx::GameObject::Create("Root");
        root->AddComponent<kx::RectTransform>();
        root->AddComponent<kx::Canvas>();
        for (int i = 0; i < children; ++i) {
            auto go = kx::GameObject::Create("c");
            go->AddComponent<kx::RectTransform>()->sizeDelta = {100.f + static_cast<float>(i % 7), 50};
            go->SetParent(root.get(), false);
        }
        engine.Step(0.1);
    }
    std::vector<kx::RectTransform*> Rects() const {
        std::vector<kx::RectTransform*> out;
        for (auto* c : root->children()) out.push_back(c->GetComponent<kx::RectTransform>().get());
        return out;
    }
    void RunToEnd() {
        for (int f = 0; f < kFramesToEnd; ++f) engine.Step(0.1);
    }
};

void BM_EffectHelperZoomInFadeIn(benchmark::State& state) {
    Scene s(kTargets);
    std::vector<EffectClip> clips;
    for (auto* rt : s.Rects()) {
        EffectClip c;
        c.tag = "enter";
        c.target = kx::RefTo(*rt);
        c.type = EffectType::ZoomInFadeIn;
        c.ease = EffectEase::OutSine;
        clips.push_back(std::move(c));
    }
    int done = 0;
    for (auto _ : state) {
        for (const auto& c : clips) EffectHelper::Play(c, [&done] { ++done; });
        s.RunToEnd();
    }
    benchmark::DoNotOptimize(done);
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_EffectHelperZoomInFadeIn)->Unit(benchmark::kMicrosecond);

// Baseline: the same reset, the two tweens and the callback, made directly.
void BM_BaselineTwoTweens(benchmark::State& state) {
    Scene s(kTargets);
    std::vector<std::pair<kx::RectTransform*, kx::CanvasGroup*>> targets;
    for (auto* rt : s.Rects()) targets.push_back({rt, rt->gameObject().AddComponent<kx::CanvasGroup>().get()});
    int done = 0;
    for (auto _ : state) {
        for (auto [rt, group] : targets) {
            rt->SetLocalRotation(kx::Quaternion::identity());
            rt->localPosition = {};
            rt->localScale = {1, 1, 1};
            group->SetAlpha(1);
            kx::Tweens::DOScale(*rt, kx::Vector3{1, 1, 1}, 0.3f)->From(kx::Vector3{0.1f, 0.1f, 0}).SetEase(kx::Ease::OutSine);
            kx::Tweens::DOFade(*group, 1, 0.3f)->From(0.f).SetEase(kx::Ease::OutSine).OnKill([&done] { ++done; });
        }
        s.RunToEnd();
    }
    benchmark::DoNotOptimize(done);
    state.SetItemsProcessed(state.iterations() * kTargets);
}
BENCHMARK(BM_BaselineTwoTweens)->Unit(benchmark::kMicrosecond);

struct SpriteImage : AbstractSimpleImage {
    std::shared_ptr<kx::Sprite> sprite;
    std::shared_ptr<kx::Sprite> activeSprite() const override { return sprite; }
};

std::shared_ptr<kx::Sprite> BenchSprite() {
    return kx::Sprite::Create(std::make_shared<kx::Texture2D>(64, 32, "s"), {0, 0, 64, 32}, 100, {2, 1, 2, 1});
}

void BM_SimpleImageMeshes(benchmark::State& state) {
    Scene s(kImages);
    auto sprite = BenchSprite();
    std::vector<SpriteImage*> images;
    for (auto* c : s.root->children()) {
        auto img = c->AddComponent<SpriteImage>();
        img->sprite = sprite;
        images.push_back(img.get());
    }
    s.engine.Step(0.1);
    const bool markTimed = state.range(0) != 0;
    for (auto _ : state) {
        if (!markTimed) state.PauseTiming();
        for (auto* img : images) img->SetVerticesDirty();
        if (!markTimed) state.ResumeTiming();
        s.engine.Step(0.1);  // the canvas update rebuilds each once
    }
    benchmark::DoNotOptimize(images.front()->mesh().vertices.data());
    state.SetItemsProcessed(state.iterations() * kImages);
}
// Argument 1: the dirty marks are timed with the rebuild; 0: only the frame that rebuilds.
BENCHMARK(BM_SimpleImageMeshes)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Baseline: the same four vertices and six indices per image, inset by the sprite's padding,
// written into a mesh per image by a plain loop inside an otherwise empty frame.
void BM_BaselineQuadLoop(benchmark::State& state) {
    Scene s(kImages);
    auto sprite = BenchSprite();
    struct Item { kx::Rect rect; kx::Mesh mesh; };
    std::vector<Item> items;
    for (auto* rt : s.Rects()) items.push_back({rt->rect(), {}});
    const kx::Color32 white;
    const auto uv = sprite->outerUV;
    const auto pad = sprite->padding;
    const float sw = sprite->rect.width, sh = sprite->rect.height;
    for (auto _ : state) {
        for (auto& it : items) {
            const kx::Rect& r = it.rect;
            const float x0 = r.x + r.width * pad.left / sw, x1 = r.x + r.width * (sw - pad.right) / sw;
            const float y0 = r.y + r.height * pad.bottom / sh, y1 = r.y + r.height * (sh - pad.top) / sh;
            it.mesh.vertices.assign({{{x0, y0, 0}, white, {uv.uMin, uv.vMin}},
                                     {{x0, y1, 0}, white, {uv.uMin, uv.vMax}},
                                     {{x1, y1, 0}, white, {uv.uMax, uv.vMax}},
                                     {{x1, y0, 0}, white, {uv.uMax, uv.vMin}}});
            it.mesh.triangles.assign({0, 1, 2, 2, 3, 0});
        }
        s.engine.Step(0.1);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_BaselineQuadLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
