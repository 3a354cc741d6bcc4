/*
 * Checks cameras, render textures and blits through what they leave in the render journal, with no
 * pixels compared. The fixture supplies a portrait screen and helpers that build canvases and
 * images; each test then renders or blits and reads the records back. Live texture counts are
 * checked step by step, so the order of calls in that test matters.
 */
#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/material.h"
#include "platform/render_journal.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"

namespace kx {
namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed so that the recorded sizes and the aspect 1080 / 1920 are known.
        engine.application().screenWidth = 1080;
        engine.application().screenHeight = 1920;
    }
    Ref<GameObject> MakeCanvas(const char* name, int sortingOrder) {
        auto go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    Ref<Image> MakeImage(GameObject* parent, const char* name, float alpha = 1) {
        auto go = GameObject::Create(name);
        go->SetParent(parent, false);
        auto rt = go->AddComponent<RectTransform>();
        // Anchors at opposite corners stretch the image with its parent.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        auto image = go->AddComponent<Image>();
        image->color.a = alpha;
        return image;
    }
    // Flattens a record to text such as "grouped:0.25 t1:1.00", so one comparison covers order,
    // names and alpha. The alpha is cut to four characters, not rounded.
    static std::string Drawn(const CameraRenderRecord& r) {
        std::string out;
        for (auto& d : r.drawn) out += (out.empty() ? "" : " ") + d.object + ":" + std::to_string(d.alpha).substr(0, 4);
        return out;
    }
    Engine engine;
    // Refers into the engine, so it has to be declared after it.
    RenderJournal& journal = engine.rendering();
};

TEST_F(RenderTest, CameraRecordsEnabledGraphicsUnderCanvasesBackToFront) {
    // Created before the other canvas but with the higher order, so its image must come last.
    auto top = MakeCanvas("Top", 5);
    auto low = MakeCanvas("Low", 0);
    MakeImage(top.get(), "t1");
    auto group = MakeImage(low.get(), "grouped", 0.5f)->gameObject().AddComponent<CanvasGroup>();
    // Multiplies with the image's own 0.5 to 0.25, and also applies to the child below.
    group->SetAlpha(0.5f);
    auto child = MakeImage(&group->gameObject(), "child");
    MakeImage(low.get(), "disabled")->SetEnabled(false);
    MakeImage(low.get(), "inactive")->gameObject().SetActive(false);
    auto loose = GameObject::Create("loose");  // no canvas above
    loose->AddComponent<RectTransform>();
    loose->AddComponent<Image>();
    auto masked = MakeImage(low.get(), "mask");
    masked->gameObject().AddComponent<RectMask2D>();
    auto culled = MakeImage(&masked->gameObject(), "culled");
    // Both anchors at 2 place the image outside its parent's rectangle, so the mask culls it.
    culled->rectTransform()->anchorMin = culled->rectTransform()->anchorMax = {2, 2};
    // A fade of zero duration takes effect at once: tint 0.5 times group alpha 0.5 gives 0.25,
    // though the image's own colour stays opaque.
    child->CrossFadeColor({1, 1, 1, 0.5f}, 0, false);

    auto camGo = GameObject::Create("Main Camera");
    camGo->SetTag(Camera::kMainCameraTag);
    auto cam = camGo->AddComponent<Camera>();
    ASSERT_EQ(Camera::main(), cam.get());
    cam->Render();
    // The reference taken below needs at least one record.
    ASSERT_EQ(journal.renders().size(), 1u);
    auto& r = journal.renders()[0];
    EXPECT_EQ(r.camera, "Main Camera");
    EXPECT_EQ(r.target, 0u);
    EXPECT_EQ(r.width, 1080);
    // The disabled, inactive, canvas-less and culled images are all absent.
    EXPECT_EQ(Drawn(r), "grouped:0.25 child:0.25 mask:1.00 t1:1.00");
    EXPECT_EQ(r.drawn[1].graphic.get(), child.get());
}

TEST_F(RenderTest, MainCameraIsTheFirstActiveEnabledTaggedOne) {
    auto untagged = GameObject::Create("plain")->AddComponent<Camera>();
    auto off = GameObject::Create("off");
    off->SetTag(Camera::kMainCameraTag);
    off->AddComponent<Camera>()->SetEnabled(false);
    // One camera lacks the tag and the other is disabled, so neither qualifies.
    EXPECT_EQ(Camera::main(), nullptr);
    auto on = GameObject::Create("on");
    on->SetTag(Camera::kMainCameraTag);
    auto cam = on->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam.get());
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.f / 1920.f);
    cam->SetAspect(0.5f);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    // Needed before the target is tried, because a set aspect wins over the target's 200 / 100.
    cam->ResetAspect();
    cam->targetTexture = RenderTexture::New({200, 100});
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
}

TEST_F(RenderTest, TargetsLiveFromCreateUntilReleaseOrDestruction) {
    RenderTextureDescriptor desc{540, 960, 0, RenderTextureFormat::ARGB32, false, FilterMode::Bilinear};
    auto a = RenderTexture::New(desc);
    EXPECT_EQ(a->width, 540);
    EXPECT_EQ(a->height, 960);
    EXPECT_EQ(a->depth(), 0);
    EXPECT_EQ(a->filterMode, FilterMode::Bilinear);
    // New only describes a texture; it counts as live once Create is called.
    EXPECT_EQ(RenderTexture::liveCount(), 0u);
    EXPECT_TRUE(a->Create());
    // A temporary is live straight away, without a Create call.
    auto b = RenderTexture::GetTemporary(desc);
    EXPECT_EQ(RenderTexture::liveCount(), 2u);
    a->Release();
    EXPECT_EQ(RenderTexture::liveCount(), 1u);
    // Made live again so that destruction, not Release, is what lowers the count from 2 to 1.
    a->Create();
    DestroyAsset(a.get());
    EXPECT_EQ(RenderTexture::liveCount(), 1u);
    RenderTexture::ReleaseTemporary(b);
    // ReleaseTemporary also clears the caller's reference, which makes the repeated call below
    // harmless.
    EXPECT_FALSE(b);
    EXPECT_EQ(RenderTexture::liveCount(), 0u);
    RenderTexture::ReleaseTemporary(b);  // none: nothing
}

TEST_F(RenderTest, RenderAndBlitWriteTheirTargetsAndRecordTheMaterialVectors) {
    auto target = RenderTexture::New({540, 960});
    auto temp = RenderTexture::GetTemporary({540, 960});
    auto cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->targetTexture = target;
    // The target was never created explicitly.
    cam->Render();
    EXPECT_TRUE(target->IsCreated());  // made live by the write
    EXPECT_TRUE(target->hasContents());
    EXPECT_EQ(journal.renders().back().target, target->instanceId());
    EXPECT_EQ(journal.renders().back().height, 960);

    auto m = Material::Create("UI/Default");
    m->SetVector("_Parameter", {1, 2, -1, -2});
    Graphics::Blit(target, temp, *m, 0);
    // Changed between the blits to show that the journal holds the values of each blit's own time:
    // the first record must still read 1, 2, -1, -2.
    m->SetVector("_Parameter", {3, 4, -3, -4});
    // The blit leaves its source bound as the material's main texture and its destination as the
    // active target.
    EXPECT_EQ(m->GetTexture("_MainTex").get(), target.get());
    EXPECT_EQ(RenderTexture::active().get(), temp.get());
    Graphics::Blit(temp, target, *m, 1);
    ASSERT_EQ(journal.blits().size(), 2u);
    auto& first = journal.blits()[0];
    EXPECT_EQ(first.source, target->instanceId());
    EXPECT_EQ(first.destination, temp->instanceId());
    EXPECT_EQ(first.shader, "UI/Default");
    // Only the one vector set on the material is recorded.
    ASSERT_EQ(first.vectors.size(), 1u);
    EXPECT_EQ(first.vectors[0].second, (Vector4{1, 2, -1, -2}));
    EXPECT_EQ(journal.blits()[1].vectors[0].second, (Vector4{3, 4, -3, -4}));
    EXPECT_EQ(journal.blits()[1].pass, 1);

    EXPECT_TRUE(temp->hasContents());
    temp->DiscardContents();
    EXPECT_FALSE(temp->hasContents());
    EXPECT_EQ(temp->discardCount(), 1);
    // An unknown name reads as a zero vector.
    EXPECT_EQ(m->GetVector("unset"), (Vector4{}));
}

}  // namespace
}  // namespace kx
