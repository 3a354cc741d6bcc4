// Media helpers on their hot paths, each against the plain code they stand on:
// - preloading 200 PNG images of 256 x 256 (one per frame) against decoding the same bytes with
//   stb_image in a loop;
// - 10,000 one-shot sounds, at most 8 at once, through the pooled player against the same plays
//   on 8 pre-made sources (the pool must stop growing once it holds 8 sound sources).
// Run with --benchmark_repetitions=7 --benchmark_report_aggregates_only=true and compare medians.
#include <benchmark/benchmark.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundation/audio_player.h"
#include "foundation/texture_preloader.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/resources.h"

namespace {

constexpr int kImages = 200;
constexpr int kSide = 256;
constexpr int kSounds = 10000;
constexpr int kAtOnce = 8;

// Noisy gradients: compressible like real art, not trivially.
std::vector<std::string> Pngs() {
    std::mt19937 rng(7);
    std::vector<std::string> out;
    std::vector<uint8_t> rgba(kSide * kSide * 4);
    for (int n = 0; n < kImages; ++n) {
        for (int i = 0; i < kSide * kSide; ++i) {
            int x = i % kSide, y = i / kSide;
            rgba[i * 4 + 0] = static_cast<uint8_t>(x + n);
            rgba[i * 4 + 1] = static_cast<uint8_t>(y + (rng() & 7));
            rgba[i * 4 + 2] = static_cast<uint8_t>((x ^ y) + n);
            rgba[i * 4 + 3] = 255;
        }
        std::string png;
        stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                               &png, kSide, kSide, 4, rgba.data(), kSide * 4);
        out.push_back(std::move(png));
    }
    return out;
}

const std::vector<std::string>& Images() {
    static const std::vector<std::string> images = Pngs();
    return images;
}

void BM_TexturePreloaderGroup(benchmark::State& state) {
    kx::Engine engine;
    auto preloader = kx::GameObject::Create("preloader")->AddComponent<KXCommon::TexturePreloader>();
    KXCommon::TextureLoader::PreloadGroup group{"all", {}};
    for (size_t i = 0; i < Images().size(); ++i) {
        auto asset = kx::BytesAsset::Create("img" + std::to_string(i), Images()[i]);
        group.list.m_TextureItems.push_back({KXCommon::TextureLoader::SourceType::BytesAsset, asset, "",
                                             KXCommon::TextureLoader::TextureType::Sprite, kx::TextureFormat::RGBA32});
    }
    preloader->m_TexPreloadGroups = {group};
    bool done = false;
    preloader->onLoadComplete().AddListener([&](const std::string&) { done = true; });
    for (auto _ : state) {
        done = false;
        preloader->LoadTextures("all");
        while (!done) engine.Step(1.0 / 60);
        state.PauseTiming();
        preloader->UnloadTextures("all");
        engine.Step(1.0 / 60);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_TexturePreloaderGroup)->Unit(benchmark::kMillisecond);

// Baseline: the same bytes decoded to RGBA in a loop.
void BM_BaselineStbDecodeLoop(benchmark::State& state) {
    const auto& images = Images();
    for (auto _ : state)
        for (const auto& png : images) {
            int w, h, n;
            auto* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w, &h, &n, 4);
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
    state.SetItemsProcessed(state.iterations() * kImages);
}
BENCHMARK(BM_BaselineStbDecodeLoop)->Unit(benchmark::kMillisecond);

// Starts up to kAtOnce sounds in each frame's update phase; the clip is shorter than a frame,
// so every sound of the previous frame has ended and its source is idle again. The run leaves
// the last sounds to end in the next run's first frame, so the flow of sounds never stops.
struct Starter : kx::Component {
    std::function<void()> play;
    void Update() override { play(); }
};

void RunSounds(kx::Engine& engine, const std::function<void()>& playOne) {
    int started = 0;
    auto starter = kx::GameObject::Create("starter")->AddComponent<Starter>();
    starter->play = [&] {
        for (int i = 0; i < kAtOnce && started < kSounds; ++i, ++started) playOne();
    };
    while (started < kSounds) engine.Step(1.0 / 60);
    kx::Destroy(starter->gameObject());
}

void BM_AudioPlayerOneShots(benchmark::State& state) {
    kx::Engine engine;
    engine.audio().SetRecording(false);
    auto clip = kx::AudioClip::Create("click", 0.01);
    auto& player = KXCommon::AudioPlayer::Impl();
    RunSounds(engine, [&] { player.PlaySoundOneShot(clip); });  // grows the pool to 8 sound sources
    uint64_t sources = engine.audio().sourcesCreated();
    for (auto _ : state) RunSounds(engine, [&] { player.PlaySoundOneShot(clip); });
    uint64_t added = engine.audio().sourcesCreated() - sources;
    state.counters["sources_added_after_warmup"] = static_cast<double>(added);
    if (added != 0) state.SkipWithError("the pool created sources after it reached 8 sound sources");
    state.SetItemsProcessed(state.iterations() * kSounds);
}
BENCHMARK(BM_AudioPlayerOneShots)->Unit(benchmark::kMillisecond);

// Baseline: the same plays rotating over 8 pre-made sources.
void BM_BaselineEightSources(benchmark::State& state) {
    kx::Engine engine;
    engine.audio().SetRecording(false);
    auto clip = kx::AudioClip::Create("click", 0.01);
    auto go = kx::GameObject::Create("sources");
    std::vector<kx::Ref<kx::AudioSource>> sources;
    for (int i = 0; i < kAtOnce; ++i) sources.push_back(go->AddComponent<kx::AudioSource>());
    size_t next = 0;
    for (auto _ : state) RunSounds(engine, [&] { sources[next++ % kAtOnce]->PlayOneShot(clip); });
    state.SetItemsProcessed(state.iterations() * kSounds);
}
BENCHMARK(BM_BaselineEightSources)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
