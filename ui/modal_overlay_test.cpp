/*
 * Checks the solid and the blur overlay frame by frame, alone and under a window opened by the
 * manager. The fixture builds a scene with a camera and one image on each of two layers; a test
 * then steps the engine and compares alphas, scales and callback counts with rows of expected
 * values. What the blur draws is read from the render journal, which lists captures and blits.
 * Live render textures and materials are counted to show that each way out gives them back.
 */
#include <cmath>
#include <filesystem>

#include "platform/file_util.h"
#include "platform/object_template.h"

#include "platform/camera.h"
#include "platform/engine_asset.h"
#include "platform/material.h"
#include "platform/render_journal.h"
#include "platform/shader.h"
#include "platform/ui/image.h"
#include "ui/blur_modal_overlay.h"
#include "ui/solid_color_modal_overlay.h"
#include "ui/testing/test_scene.h"

namespace Orvanta::UI::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr const char* kBlurShader = "Test/Blur";
constexpr float kTol = 1e-4f;

// The manager's calls of Exit and the exit callbacks they got back (the overlay goes with its object).
struct ExitCounts { int exits = 0, callbacks = 0; } g_counts;

// Wraps the callback even when it is empty, so the exit end is counted whether or not the manager
// passed one.
struct CountingOverlay : SolidColorModalOverlay {
    void Exit(Callback callback) override {
        ++g_counts.exits;
        SolidColorModalOverlay::Exit([callback](ModalOverlay& o) {
            ++g_counts.callbacks;
            if (callback) callback(o);
        });
    }
};

class OverlayTest : public UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        kx::TypeRegistry::Instance().Register<CountingOverlay>("Test.CountingOverlay").Base<SolidColorModalOverlay>();
        kx::Shader::Register(kBlurShader, {"_MainTex"});
        Init();
        auto cam = kx::GameObject::Create("Main Camera");
        cam->SetTag(kx::Camera::kMainCameraTag);
        camera = cam->AddComponent<kx::Camera>();
        // An aspect of 0.5625 makes the 960 high capture 540 wide, the size the blur tests rely
        // on.
        camera->SetAspect(0.5625f);
        // Alpha is 0 on purpose: the blur test expects the overlay to take this colour but make it
        // opaque.
        camera->backgroundColor = {0.2f, 0.4f, 0.6f, 0};
        screenImage = AddImage(LayerName::Screen, "screenImage");
        popupImage = AddImage(LayerName::Popup, "popupImage");
        // Counted last, once the scene stands, so that later counts can be compared with it to
        // find materials an overlay left behind.
        materials = engine.assets().Count<kx::Material>();
    }
    kx::Ref<kx::Image> AddImage(LayerName layer, const char* name) {
        auto go = kx::GameObject::Create(name);
        go->AddComponent<kx::RectTransform>();
        go->SetParent(&manager->GetLayer(layer)->gameObject(), false);
        return go->AddComponent<kx::Image>();
    }
    // An overlay under the popup layer, started (one frame run).
    template <class T>
    kx::Ref<T> MakeOverlay(bool withManager = true) {
        auto go = kx::GameObject::Create("overlay");
        go->AddComponent<kx::RectTransform>();
        go->SetParent(&manager->GetLayer(LayerName::Popup)->gameObject(), false);
        auto o = go->AddComponent<T>();
        // The shader name and the manager are set before the step, because that frame calls Start
        // and set-up runs only once.
        if constexpr (std::is_same_v<T, BlurModalOverlay>) o->m_BlurShader = kBlurShader;
        if (withManager) o->SetViewManager(*manager);
        Step();
        return o;
    }
    kx::Vector3 ScreenScale() const { return manager->GetLayer(LayerName::Screen)->localScale; }
    const kx::RenderJournal& journal() { return engine.rendering(); }

    kx::Ref<kx::Camera> camera;
    kx::Ref<kx::Image> screenImage, popupImage;
    size_t materials = 0;
};

float OutQuad(float from, float to, float t) { return from + (to - from) * (1 - (1 - t) * (1 - t)); }

TEST_F(OverlayTest, SolidOverlayFadesInAndOutAndRemovesItsObject) {
    auto o = MakeOverlay<SolidColorModalOverlay>();
    auto* image = o->m_Image.get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(&image->gameObject(), &o->gameObject());
    EXPECT_EQ(image->color, (kx::Color{0, 0, 0, 0}));
    auto* rt = dynamic_cast<kx::RectTransform*>(&o->transform());
    EXPECT_EQ(rt->anchorMin, (kx::Vector2{0, 0}));
    EXPECT_EQ(rt->anchorMax, (kx::Vector2{1, 1}));
    int entered = 0, exited = 0;
    o->Enter([&](ModalOverlay& self) {
        EXPECT_EQ(&self, o.get());
        ++entered;
    });
    struct Row { float alpha; int callbacks; bool gone; };
    // Three steps complete the fade, and the callback comes in the step that reaches 0.3. The
    // fourth row shows that the alpha then holds and the callback is not repeated.
    const Row in[] = {{OutQuad(0, 0.3f, 1 / 3.f), 0, false}, {OutQuad(0, 0.3f, 2 / 3.f), 0, false}, {0.3f, 1, false}, {0.3f, 1, false}};
    for (size_t f = 0; f < std::size(in); ++f) {
        SCOPED_TRACE("enter frame " + std::to_string(f + 1));
        Step();
        EXPECT_NEAR(image->color.a, in[f].alpha, kTol);
        EXPECT_EQ(entered, in[f].callbacks);
    }
    EXPECT_EQ(image->color.r, 0);  // transparent black at 0.3
    // This reference turns empty when the object is destroyed. The image is a plain pointer, so
    // the loop below reads it only while the reference is still set.
    kx::Ref<kx::GameObject> go = o->gameObject().ref();
    o->Exit([&](ModalOverlay&) { ++exited; });
    // The last alpha is not compared, since the object is gone in the very step that ends the
    // fade.
    const Row out[] = {{OutQuad(0.3f, 0, 1 / 3.f), 0, false}, {OutQuad(0.3f, 0, 2 / 3.f), 0, false}, {0, 1, true}, {0, 1, true}};
    for (size_t f = 0; f < std::size(out); ++f) {
        SCOPED_TRACE("exit frame " + std::to_string(f + 1));
        Step();
        EXPECT_EQ(exited, out[f].callbacks);
        EXPECT_EQ(!go, out[f].gone);
        if (go) {
            EXPECT_NEAR(image->color.a, out[f].alpha, kTol);
        }
    }
    EXPECT_EQ(entered, 1);

    // A configured image keeps its colour.
    auto configured = kx::GameObject::Create("configured");
    configured->AddComponent<kx::RectTransform>();
    auto own = configured->AddComponent<kx::Image>();
    own->SetColor({1, 0, 0, 0});
    auto c = configured->AddComponent<SolidColorModalOverlay>();
    // Assigned before the first step, so set-up finds an image in place and leaves its red alone;
    // only the alpha is animated.
    c->m_Image = own;
    Step();
    c->Enter();
    Step(3);
    EXPECT_EQ(own->color.r, 1);
    EXPECT_NEAR(own->color.a, 0.3f, kTol);
}

// The exit end runs once, whichever way it comes; callbacks given to Exit run exactly once then.
TEST_F(OverlayTest, ExitEndsOnceForEveryWayOut) {
    enum Op { ExitA, ExitB, ExitNoCallback, ExitNow, DestroyObject };
    // Frames count from the moment the overlay is fully shown. An exit begun at 0 ends in the
    // third step, hence 3; ExitNow and destruction act before the step of their frame, hence 1. A
    // second Exit at frame 1 also gets 3, because it joins the running fade instead of starting
    // another.
    struct Case {
        const char* name;
        std::vector<std::pair<int, Op>> ops;  // (frame, what) done before that frame's step
        std::vector<int> aCalls, bCalls;      // frames of the calls
        int goneAt;
    } cases[] = {
        {"a second exit while exiting", {{0, ExitA}, {1, ExitB}}, {3}, {3}, 3},
        {"exit without callback, then one with", {{0, ExitNoCallback}, {1, ExitA}}, {3}, {}, 3},
        {"ExitNow after exit", {{0, ExitA}, {1, ExitNow}, {2, ExitB}}, {1}, {}, 1},
        {"ExitNow without exit", {{0, ExitNow}, {1, ExitA}}, {}, {}, 0},
        {"destroyed while exiting", {{0, ExitA}, {1, DestroyObject}}, {1}, {}, 1},
        {"exit and ExitNow after the end", {{0, ExitA}, {4, ExitB}, {4, ExitNow}}, {3}, {}, 3},
    };
    // Both kinds go through the same cases, since the rule of a single exit end sits in their
    // common base.
    for (bool blur : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(blur ? "blur: " : "solid: ") + c.name);
            kx::Ref<ModalOverlay> o;
            if (blur)
                o = MakeOverlay<BlurModalOverlay>();
            else
                o = MakeOverlay<SolidColorModalOverlay>();
            o->Enter();
            Step(3);
            kx::Ref<kx::GameObject> go = o->gameObject().ref();
            std::vector<int> a, b;
            const int64_t base = kx::Time::frameCount();
            auto now = [base] { return int(kx::Time::frameCount() - base); };
            int frame = 0, goneAt = -1;
            // Runs on past the last expected frame, so that a callback coming twice or late would
            // still be recorded.
            for (; frame <= 6; ++frame) {
                for (auto [at, op] : c.ops) {
                    if (at != frame) continue;
                    // Looked up again for each operation, because an earlier one may have
                    // destroyed the overlay. Operations on a missing overlay are skipped.
                    auto* overlay = o.get();
                    if (op == ExitA && overlay) overlay->Exit([&](ModalOverlay&) { a.push_back(now()); });
                    if (op == ExitB && overlay) overlay->Exit([&](ModalOverlay&) { b.push_back(now()); });
                    if (op == ExitNoCallback && overlay) overlay->Exit();
                    if (op == ExitNow && overlay) overlay->ExitNow();
                    if (op == DestroyObject && go) kx::Destroy(*go);
                }
                // Seen here, the object went during the operations and counts for this frame. Seen
                // after the step, it went in that step and counts for the next number.
                if (!go && goneAt < 0) goneAt = frame;
                Step();
                if (!go && goneAt < 0) goneAt = frame + 1;
            }
            EXPECT_EQ(a, c.aCalls);
            EXPECT_EQ(b, c.bCalls);
            EXPECT_EQ(goneAt, c.goneAt);
            EXPECT_EQ(ScreenScale(), (kx::Vector3{1, 1, 1}));
            EXPECT_EQ(kx::RenderTexture::liveCount(), 0u);
        }
}

TEST_F(OverlayTest, BlurEnterShrinksTheScreenCapturesItWithoutPopupsAndZoomsIn) {
    auto o = MakeOverlay<BlurModalOverlay>();
    auto* graphic = o->blurRTGraphic.get();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(graphic->gameObject().name(), "blurGraphic");
    EXPECT_EQ(&graphic->gameObject().parent()->transform(), &o->transform());
    EXPECT_FALSE(graphic->enabled());
    EXPECT_FALSE(o->bgImage->enabled());
    EXPECT_EQ(o->bgImage->color, (kx::Color{0.2f, 0.4f, 0.6f, 1}));  // the camera's background, opaque
    EXPECT_EQ(o->overlayImage->gameObject().name(), "overlayMask");
    EXPECT_EQ(o->overlayImage->color.a, 0);
    EXPECT_EQ(o->screenLayer.get(), manager->GetLayer(LayerName::Screen));

    int entered = 0;
    o->Enter([&](ModalOverlay&) { ++entered; });
    // Enter shrinks the screen layer and takes the capture at once; no frame has been stepped yet.
    EXPECT_EQ(ScreenScale(), (kx::Vector3{0.95f, 0.95f, 1}));
    ASSERT_EQ(journal().renders().size(), 1u);
    const auto& capture = journal().renders()[0];
    EXPECT_EQ(capture.width, 540);
    EXPECT_EQ(capture.height, 960);
    EXPECT_EQ(capture.target, o->blurRTGraphic->m_SourceTexture->instanceId());
    // Each drawn object is written with ten times its alpha, so 10 is fully visible. The popup
    // image is drawn at 0 because its layer is hidden for the capture; the check after this one
    // shows that the layer's alpha is back at 1.
    std::string drawn;
    for (auto& d : capture.drawn) drawn += d.object + ":" + std::to_string(int(d.alpha * 10)) + " ";
    EXPECT_EQ(drawn, "screenImage:10 popupImage:0 overlayMask:0 ");  // neither the picture nor the background
    EXPECT_EQ(manager->GetLayer(LayerName::Popup)->GetComponent<kx::CanvasGroup>()->alpha, 1);
    EXPECT_TRUE(graphic->enabled());
    EXPECT_TRUE(o->bgImage->enabled());
    // Until the first blur pass runs, the picture shown is the sharp capture itself.
    EXPECT_EQ(graphic->mainTexture().get(), graphic->m_OutputTexture.get());
    EXPECT_EQ(graphic->m_OutputTexture, graphic->m_SourceTexture);
    // The picture starts at about 1.0526 to offset the shrunken screen: 0.95 times 1.0526 is 1, so
    // the first frame shows no jump in size.
    EXPECT_NEAR(graphic->transform().localScale.x, 1 / 0.95f, kTol);

    const float full = 1 / 0.95f;
    struct Row { float scale, veil; int callbacks; };
    // The picture's scale falls to 1 while the veil's alpha rises to 0.3, both over three steps.
    // After the first step the scale is about 1.0234 and the veil 0.1667. The screen layer itself
    // stays at 0.95 throughout.
    const Row rows[] = {{OutQuad(full, 1, 1 / 3.f), OutQuad(0, 0.3f, 1 / 3.f), 0},
                        {OutQuad(full, 1, 2 / 3.f), OutQuad(0, 0.3f, 2 / 3.f), 0},
                        {1, 0.3f, 1},
                        {1, 0.3f, 1}};
    for (size_t f = 0; f < std::size(rows); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f + 1));
        Step();
        EXPECT_NEAR(graphic->transform().localScale.x, rows[f].scale, kTol);
        EXPECT_NEAR(graphic->transform().localScale.y, rows[f].scale, kTol);
        EXPECT_NEAR(o->overlayImage->color.a, rows[f].veil, kTol);
        EXPECT_EQ(entered, rows[f].callbacks);
        EXPECT_EQ(ScreenScale(), (kx::Vector3{0.95f, 0.95f, 1}));
    }
}

TEST_F(OverlayTest, CaptureSizeFollowsTheCameraAspect) {
    // The width in pixels drops the fraction: 1.7777778 times 960 is 1706.67, which gives a
    // texture 1706 wide, while m_TextureSize keeps the unrounded product.
    struct Case { float aspect; int width; } cases[] = {{0.5625f, 540}, {0.6f, 576}, {1.7777778f, 1706}, {1, 960}};
    for (auto c : cases) {
        SCOPED_TRACE(c.aspect);
        camera->SetAspect(c.aspect);
        auto o = MakeOverlay<BlurModalOverlay>();
        o->Enter();
        auto& g = *o->blurRTGraphic;
        EXPECT_FLOAT_EQ(g.m_TextureSize.x, c.aspect * 960);
        EXPECT_EQ(g.m_TextureSize.y, 960);
        EXPECT_EQ(g.m_SourceTexture->width, c.width);
        EXPECT_EQ(g.m_SourceTexture->height, 960);
        EXPECT_EQ(g.m_SourceTexture->depth(), 0);
        EXPECT_FALSE(g.m_SourceTexture->useMipMap());
        EXPECT_EQ(g.m_SourceTexture->filterMode, kx::FilterMode::Bilinear);
        EXPECT_EQ(journal().renders().back().width, c.width);
        // Ends the overlay at once, so the next aspect starts with no overlay left from this one.
        o->ExitNow();
    }
}

TEST_F(OverlayTest, BlurPassesOnePerFrameFromTinyToRadiusOver300) {
    const float mx = 960.f / 540.f;  // aspect 0.5625: m = (1.7778, 1)
    // Each parameter holds an offset in x and y and its opposite in z and w, with x stretched by
    // the 1.7778 of the aspect. The second blit's offset stands at right angles to the first. With
    // that stretch taken out, the last default pass has the length sqrt(0.00181² + 0.00196²) =
    // 0.00267, which is 0.8 / 300. A single pass starts at that full length.
    struct Case {
        const char* name;
        int iterations;
        float radius;
        kx::Vector4 first[2], last[2];  // the two blits' "_Parameter" of the first and last pass
    } cases[] = {
        {"defaults", 20, 0.8f,
         {{0, 2.2943776e-12f, 0, -2.2943776e-12f}, {4.0788935e-12f, 0, -4.0788935e-12f, 0}},
         {{0.0032180185f, 0.0019581933f, -0.0032180185f, -0.0019581933f}, {0.0034812325f, -0.0018101354f, -0.0034812325f, 0.0018101354f}}},
        {"a single pass", 1, 0.8f,
         {{0, 0.8f / 300, 0, -0.8f / 300}, {mx * 0.8f / 300, 0, -mx * 0.8f / 300, 0}},
         {{0, 0.8f / 300, 0, -0.8f / 300}, {mx * 0.8f / 300, 0, -mx * 0.8f / 300, 0}}},
        {"radius 0", 20, 0, {}, {}},
        {"no passes", 0, 0.8f, {}, {}},
    };
    // Near zero the fixed part of 1e-6 decides, which suits the first pass with its offsets around
    // 1e-12. At 0.0035 the relative part adds another 3.5e-7.
    auto near = [](kx::Vector4 a, kx::Vector4 b) {
        auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-6f * std::max(1.f, std::fabs(y)) + std::fabs(y) * 1e-4f; };
        return close(a.x, b.x) && close(a.y, b.y) && close(a.z, b.z) && close(a.w, b.w);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is emptied for each case, because the blits are counted and indexed from 0
        // below.
        engine.rendering().Clear();
        auto o = MakeOverlay<BlurModalOverlay>();
        auto& g = *o->blurRTGraphic;
        // Set after the set-up, which created the graphic, and before Enter, which starts the
        // passes.
        g.iterations = c.iterations;
        g.radius = c.radius;
        int entered = 0;
        o->Enter([&](ModalOverlay&) { ++entered; });
        const int64_t start = kx::Time::frameCount();
        // A radius of 0 or no iterations means no pass at all, so only the capture stays alive.
        const int passes = c.radius > 0 ? std::max(c.iterations, 0) : 0;
        for (int f = 1; f <= 25; ++f) {
            Step();
            bool blurring = f <= passes;  // pass p runs in frame p + 1; the target goes in the frame after the last
            // While blurring, the capture and one working target are alive. With 20 passes that
            // means two in frames 1 to 20 and one from frame 21 on.
            EXPECT_EQ(kx::RenderTexture::liveCount(), blurring ? 2u : 1u) << "frame " << f;
        }
        EXPECT_EQ(entered, 1);
        EXPECT_NEAR(o->overlayImage->color.a, 0.3f, kTol);
        const auto& blits = journal().blits();
        ASSERT_EQ(blits.size(), size_t(2 * passes));
        // A pass goes from the output texture to the working target and back, so each pass ends in
        // the texture the graphic shows and the next one blurs it further.
        for (int p = 0; p < passes; ++p) {
            EXPECT_EQ(blits[2 * p].frame, start + 1 + p);
            EXPECT_EQ(blits[2 * p].source, g.m_OutputTexture->instanceId());
            EXPECT_EQ(blits[2 * p + 1].destination, g.m_OutputTexture->instanceId());
            EXPECT_EQ(blits[2 * p].destination, blits[2 * p + 1].source);
            EXPECT_EQ(blits[2 * p].shader, kBlurShader);
            EXPECT_EQ(blits[2 * p].pass, 0);
        }
        if (passes > 0) {
            for (int k = 0; k < 2; ++k) {
                // The last two blits form the last pass. With a single pass they are also the
                // first two, which is why both expectations of that case are equal.
                auto first = blits[k].vectors.at(0), last = blits[blits.size() - 2 + k].vectors.at(0);
                EXPECT_EQ(first.first, "_Parameter");
                EXPECT_TRUE(near(first.second, c.first[k])) << "first pass, blit " << k;
                EXPECT_TRUE(near(last.second, c.last[k])) << "last pass, blit " << k;
            }
        }
        o->ExitNow();
        EXPECT_EQ(kx::RenderTexture::liveCount(), 0u);
    }
}

TEST_F(OverlayTest, BlurTargetsAndMaterialAreReleasedOnEveryWayOut) {
    // Two frames in, the blur is still running, since the default 20 passes take one frame each;
    // 25 frames are enough to finish it. The last two cases take away only the graphic, so the
    // overlay itself lives on.
    struct Case {
        const char* name;
        int framesBefore;
        std::function<void(BlurModalOverlay&)> end;
        int framesAfter;
        size_t live;  // targets left after the end
    } cases[] = {
        {"exit after the blur", 25, [](BlurModalOverlay& o) { o.Exit(); }, 4, 0},
        {"exit within the first frames", 2, [](BlurModalOverlay& o) { o.Exit(); }, 4, 0},
        {"ExitNow while blurring", 2, [](BlurModalOverlay& o) { o.ExitNow(); }, 0, 0},
        {"object destroyed while blurring", 2, [](BlurModalOverlay& o) { kx::Destroy(o.gameObject()); }, 0, 0},
        {"graphic destroyed while blurring", 2, [](BlurModalOverlay& o) { kx::Destroy(o.blurRTGraphic->gameObject()); }, 0, 0},
        // the routine ends; the capture stays with the graphic
        {"graphic deactivated while blurring", 2, [](BlurModalOverlay& o) { o.blurRTGraphic->gameObject().SetActive(false); }, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = MakeOverlay<BlurModalOverlay>();
        o->Enter();
        Step(c.framesBefore);
        EXPECT_GE(kx::RenderTexture::liveCount(), 1u);
        c.end(*o);
        Step(c.framesAfter);
        EXPECT_EQ(kx::RenderTexture::liveCount(), c.live);
        // Checked only if the overlay is gone. One that is still there may keep its material and
        // the shrunken screen until it is destroyed below.
        if (!o) {
            EXPECT_EQ(engine.assets().Count<kx::Material>(), materials);
            EXPECT_EQ(ScreenScale(), (kx::Vector3{1, 1, 1}));
        }
        // Time for a routine that outlived its graphic or target to run and log an error.
        Step(25);
        EXPECT_EQ(logs.Count(kx::LogLevel::Error), 0u);
        if (o) kx::Destroy(o->gameObject());
        Step();
        EXPECT_EQ(engine.assets().Count<kx::Material>(), materials);
    }
}

TEST_F(OverlayTest, BlurWithoutManagerCameraOrShaderWarnsOnceAndStillAnimates) {
    // Two Enters of 20 passes with two blits each make 80 blits, and each Enter takes one capture.
    // Without a camera there is no capture and so nothing to blur; without the shader the captures
    // are still taken but stay sharp.
    struct Case { const char* name; bool manager, camera, shader; const char* warning; size_t renders, blits; } cases[] = {
        {"no manager", false, true, true, "[BlurModalOverlay] no UI manager", 2, 80},
        {"no main camera", true, false, true, "[BlurRTGraphic] no main camera", 0, 0},
        {"no blur shader", true, true, false, "[BlurRTGraphic] blur shader \"Missing\" not found", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine.rendering().Clear();
        logs.Clear();
        camera->gameObject().SetActive(c.camera);
        auto o = MakeOverlay<BlurModalOverlay>(c.manager);
        // Set-up has already made the graphic, so the name is changed on the overlay and on the
        // graphic.
        if (!c.shader) {
            o->m_BlurShader = "Missing";
            o->blurRTGraphic->SetBlurShader("Missing");
        }
        int entered = 0, exited = 0;
        for (int i = 0; i < 2; ++i) {  // a second window's Enter
            o->Enter([&](ModalOverlay&) { ++entered; });
            // Three steps finish the zoom and the veil. The 20 after them let the passes run out
            // before the next Enter starts its own.
            Step(3);
            EXPECT_NEAR(o->overlayImage->color.a, 0.3f, kTol);
            EXPECT_NEAR(o->blurRTGraphic->transform().localScale.x, 1, kTol);
            Step(20);
        }
        EXPECT_EQ(entered, 2);
        // Without a manager the screen layer is left at full size; the rest of the animation still
        // runs.
        EXPECT_EQ(ScreenScale(), (c.manager ? kx::Vector3{0.95f, 0.95f, 1} : kx::Vector3{1, 1, 1}));
        kx::Ref<kx::GameObject> go = o->gameObject().ref();
        o->Exit([&](ModalOverlay&) { ++exited; });
        Step(3);
        EXPECT_EQ(exited, 1);
        EXPECT_FALSE(go);
        EXPECT_EQ(journal().renders().size(), c.renders);
        EXPECT_EQ(journal().blits().size(), c.blits);
        size_t warnings = 0;
        for (auto& line : logs.Lines(kx::LogLevel::Warning)) warnings += line.find(c.warning) != std::string::npos;
        // The expected warning comes once although Enter ran twice, and the total of 1 rules out a
        // different one beside it.
        EXPECT_EQ(warnings, 1u);
        EXPECT_EQ(logs.Count(kx::LogLevel::Warning), 1u);
        EXPECT_EQ(kx::RenderTexture::liveCount(), 0u);
        EXPECT_EQ(ScreenScale(), (kx::Vector3{1, 1, 1}));
    }
}

TEST_F(OverlayTest, BlurQuadCoversTheRectangleWithTheUvRect) {
    auto o = MakeOverlay<BlurModalOverlay>();
    auto& g = *o->blurRTGraphic;
    g.m_UVRect = {0.1f, 0.2f, 0.5f, 0.25f};
    // The graphic stays disabled until a capture, so it is switched on by hand to get a mesh.
    g.SetEnabled(true);
    g.SetColor({1, 0, 0, 0.5f});
    Step();
    const auto& mesh = g.mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    kx::Rect r = g.GetPixelAdjustedRect();
    // The corners go from bottom left to top left, top right and bottom right. The far edges add
    // the size to the origin: u is 0.1 + 0.5 = 0.6 and v is 0.2 + 0.25 = 0.45.
    struct V { float x, y, u, v; } want[] = {
        {r.x, r.y, 0.1f, 0.2f}, {r.x, r.yMax(), 0.1f, 0.45f}, {r.xMax(), r.yMax(), 0.6f, 0.45f}, {r.xMax(), r.y, 0.6f, 0.2f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(mesh.vertices[i].position.x, want[i].x);
        EXPECT_FLOAT_EQ(mesh.vertices[i].position.y, want[i].y);
        EXPECT_FLOAT_EQ(mesh.vertices[i].uv0.x, want[i].u);
        EXPECT_FLOAT_EQ(mesh.vertices[i].uv0.y, want[i].v);
        // Half of 255 is 127.5, which rounds up to 128.
        EXPECT_EQ(mesh.vertices[i].color.a, 128);
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(g.mainTexture().get(), kx::Texture2D::whiteTexture().get());  // nothing captured yet
}

// A window opened and closed over the manager's solid overlay, frame by frame.
TEST_F(OverlayTest, WindowOverTheSolidOverlayFrameByFrame) {
    AddTemplate<TestWindow>("W", ViewType::Window);
    // A template with nothing but a rectangle; the test expects the manager to put a solid overlay
    // on it.
    auto plain = kx::GameObject::Create("tmpl_Plain");
    plain->SetActive(false);
    plain->AddComponent<kx::RectTransform>();
    struct Case { const char* name; kx::Ref<kx::RectTransform> tmpl; bool counting; } cases[] = {
        {"template without overlay", plain->GetComponent<kx::RectTransform>(), false},
        {"template with its own", MakeObject<CountingOverlay>("Counting", false), true},
    };
    // A negative alpha means that the overlay's object must be gone in that frame.
    struct Row { Lines hooks; bool locked; float alpha; };
    const Row open[] = {
        {{}, true, 0},  // overlay Enter
        {{"W:OnEnterBegin"}, true, OutQuad(0, 0.3f, 1 / 3.f)},
        {{"W:OnEnterEnd"}, false, OutQuad(0, 0.3f, 2 / 3.f)},
        {{}, false, 0.3f},
    };
    // The window stays locked through its own exit and until the overlay has gone, so input
    // returns only in the last row.
    const Row close[] = {
        {{}, true, 0.3f},  // overlay Exit
        {{"W:OnExitBegin"}, true, OutQuad(0.3f, 0, 1 / 3.f)},
        {{"W:OnExitEnd"}, true, OutQuad(0.3f, 0, 2 / 3.f)},
        {{"W:OnUnload"}, false, -1},  // the overlay's exit ended: gone
    };
    auto run = [&](const Row& r, SolidColorModalOverlay* o, kx::Ref<kx::GameObject>& go) {
        Step();
        auto lines = TakeJournal();
        // Keeps the first letter and everything from the colon on, so the rows need not know the
        // full name the window was given.
        for (auto& l : lines) l = l.substr(0, 1) + l.substr(l.find(':'));
        EXPECT_EQ(lines, r.hooks);
        EXPECT_EQ(manager->Interactable(), !r.locked);
        EXPECT_EQ(!go, r.alpha < 0);
        if (go) {
            EXPECT_NEAR(o->m_Image->color.a, r.alpha, kTol);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->m_ModelOverlayTemplate = c.tmpl;
        // The counts are global and would carry over from the case before.
        g_counts = {};
        TakeJournal();
        std::string name = manager->PopupWindow("W");
        // The window is the topmost child of the popup layer and its overlay lies directly beneath
        // it, hence the second to last.
        auto layer = manager->GetLayer(LayerName::Popup)->gameObject().children();
        ASSERT_GE(layer.size(), 2u);
        auto* o = layer[layer.size() - 2]->GetComponent<SolidColorModalOverlay>().get();
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->uiManager.get(), manager.get());
        kx::Ref<kx::GameObject> go = o->gameObject().ref();
        // Throws away the hooks that PopupWindow itself caused, so the first row sees only those
        // of its own frame.
        TakeJournal();
        for (size_t f = 0; f < std::size(open); ++f) {
            SCOPED_TRACE("open +" + std::to_string(f + 1));
            run(open[f], o, go);
        }
        manager->CloseWindow(name);
        for (size_t f = 0; f < std::size(close); ++f) {
            SCOPED_TRACE("close +" + std::to_string(f + 1));
            run(close[f], o, go);
        }
        // The closed window must also have left the sorter, or the next case would start on top of
        // it.
        EXPECT_TRUE(manager->popupSorter()->layers()[0].items.empty());
        if (c.counting) {
            // Closing the only window asks the overlay to exit once and gets one callback back.
            EXPECT_EQ(g_counts.exits, 1);
            EXPECT_EQ(g_counts.callbacks, 1);
        }
    }
}

}  // namespace
}  // namespace Orvanta::UI::testing

namespace Orvanta::UI::testing {
namespace {

// The demo's blur variant of the overlay template, used by the manager for a window.
TEST_F(OverlayTest, DemoBlurOverlayTemplateBlursUnderAWindow) {
    kx::Shader::Register("Demo/UIBlur", {"_MainTex"});  // as the demo's game code does
    // Reads the prefab from the source tree, so changing its shader name, colour or overlay
    // component shows up here.
    const auto path = std::filesystem::path(KX_SOURCE_DIR) / "demo/content/common/Prefabs/BlurModalOverlay.prefab.json";
    auto tmpl = kx::ObjectTemplate::FromJson(kx::FileUtil::ReadAll(path.string()).value(), "BlurModalOverlay");
    auto copy = tmpl->Instantiate();
    ASSERT_TRUE(copy);
    // Like the other templates the copy stays inactive; the manager shows a clone, which is found
    // below by its "(Clone)" name.
    copy->SetActive(false);
    manager->m_ModelOverlayTemplate = copy->GetComponent<kx::RectTransform>();
    AddTemplate<TestWindow>("W", ViewType::Window);
    std::string name = manager->PopupWindow("W");
    auto* o = manager->GetLayer(LayerName::Popup)->gameObject().Find("BlurModalOverlay(Clone)");
    ASSERT_NE(o, nullptr);
    auto blur = o->GetComponent<BlurModalOverlay>();
    ASSERT_TRUE(blur);
    EXPECT_EQ(blur->m_BlurShader, "Demo/UIBlur");
    EXPECT_EQ(blur->m_OverlayColor, (kx::Color{0, 0, 0, 0.3f}));
    Step(2);  // the overlay's Enter
    EXPECT_EQ(ScreenScale(), (kx::Vector3{0.95f, 0.95f, 1}));
    EXPECT_EQ(journal().renders().size(), 1u);
    Step(22);
    // Twenty passes of two blits each, finished within the 24 frames stepped so far.
    EXPECT_EQ(journal().blits().size(), 40u);
    EXPECT_EQ(journal().blits().front().shader, "Demo/UIBlur");
    manager->CloseWindow(name);
    // Four frames, as in the closing rows of the solid overlay: one to begin and three for the
    // fade.
    Step(4);
    EXPECT_EQ(manager->GetWindowCount(), 0);
    EXPECT_EQ(manager->GetLayer(LayerName::Popup)->gameObject().Find("BlurModalOverlay(Clone)"), nullptr);
    EXPECT_EQ(ScreenScale(), (kx::Vector3{1, 1, 1}));
    EXPECT_EQ(kx::RenderTexture::liveCount(), 0u);
    EXPECT_TRUE(manager->Interactable());
}

}  // namespace
}  // namespace Orvanta::UI::testing
