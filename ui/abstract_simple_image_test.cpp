/*
 * Tests the sprite quad of AbstractSimpleImage through DistortionImage, a concrete subclass, on a
 * small canvas hierarchy. The first tests cover the geometry, the mesh, the native size and the
 * choice of texture; the later ones cover the distortion material, its fallback shader and widgets
 * built from a JSON template. Most tests change the image, step the engine so that the graphic
 * rebuilds, and then read the mesh or the material. The geometry table calls Rebuild directly
 * instead.
 */
#include "ui/abstract_simple_image.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/shader.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/distortion_image.h"
#include "ui/empty_graphic.h"
#include "ui/ui_rotation_animation.h"
#include "ui/ui_types.h"

namespace Orvanta::UI {
namespace {

using Dimensions = AbstractSimpleImage::Dimensions;

// The four outer coordinates differ from each other, so a swapped axis or corner shows up in the
// mesh test. The texture stays unset; tests that need one assign it.
std::shared_ptr<kx::Sprite> MakeSprite(float w, float h, kx::SpritePadding padding = {}) {
    auto s = std::make_shared<kx::Sprite>();
    s->rect = {0, 0, w, h};
    s->padding = padding;
    s->outerUV = {0.1f, 0.2f, 0.9f, 0.8f};
    return s;
}

class SimpleImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvasObject = kx::GameObject::Create("Canvas");
        canvasObject->AddComponent<kx::RectTransform>();
        canvas = canvasObject->AddComponent<kx::Canvas>();
        auto go = kx::GameObject::Create("image");
        go->transform().SetParent(&canvasObject->transform());
        rt = go->AddComponent<kx::RectTransform>();
        image = go->AddComponent<DistortionImage>();
    }
    // Declared first and so destroyed last, after the references to the objects that live in it.
    kx::Engine engine;
    kx::Ref<kx::GameObject> canvasObject;
    kx::Ref<kx::Canvas> canvas;
    kx::Ref<kx::RectTransform> rt;
    kx::Ref<DistortionImage> image;
};

// Expected edges are relative to the pivot: a width of 100 runs from -50 to 50 with pivot 0.5 and
// from 0 to 100 with pivot 0. Padding is given as left, bottom, right, top, so {10, 20, 30, 40} on
// a 100 pixel sprite turns -50, -50, 50, 50 into -40, -30, 20, 10.
TEST_F(SimpleImageTest, DrawingDimensions) {
    // The rounding rows use one pixel of left padding: widths 99.5 and 100.5 both count as 100, so
    // the edge lands on -49 exactly. A width of 0.4 counts as 0, and its padding is ignored.
    struct Case {
        const char* name;
        std::shared_ptr<kx::Sprite> sprite;
        kx::Vector2 size, pivot;
        bool preserve;
        Dimensions expected;
    } cases[] = {
        {"no sprite", nullptr, {100, 100}, {0.5f, 0.5f}, true, {-50, -50, 50, 50}},
        {"wide, preserved", MakeSprite(200, 100), {100, 100}, {0.5f, 0.5f}, true, {-50, -25, 50, 25}},
        {"wide, not preserved", MakeSprite(200, 100), {100, 100}, {0.5f, 0.5f}, false, {-50, -50, 50, 50}},
        {"wide, pivot bottom left", MakeSprite(200, 100), {100, 100}, {0, 0}, true, {0, 0, 100, 50}},
        {"wide, pivot top right", MakeSprite(200, 100), {100, 100}, {1, 1}, true, {-100, -50, 0, 0}},
        {"tall, preserved", MakeSprite(50, 100), {100, 100}, {0.5f, 0.5f}, true, {-25, -50, 25, 50}},
        {"tall, pivot left", MakeSprite(50, 100), {100, 100}, {0, 0.5f}, true, {0, -50, 50, 50}},
        {"padding", MakeSprite(100, 100, {10, 20, 30, 40}), {100, 100}, {0.5f, 0.5f}, false, {-40, -30, 20, 10}},
        {"padding, wider rect", MakeSprite(100, 100, {10, 20, 30, 40}), {200, 100}, {0.5f, 0.5f}, false, {-80, -30, 40, 10}},
        {"padding, preserved", MakeSprite(100, 50, {10, 0, 10, 0}), {100, 100}, {0.5f, 0.5f}, true, {-40, -25, 40, 25}},
        {"width 99.5 rounds to 100", MakeSprite(99.5f, 100, {1, 0, 0, 0}), {100, 100}, {0.5f, 0.5f}, false, {-49, -50, 50, 50}},
        {"width 100.5 rounds to 100", MakeSprite(100.5f, 100, {1, 0, 0, 0}), {100, 100}, {0.5f, 0.5f}, false, {-49, -50, 50, 50}},
        // Zero sizes: that axis keeps the rectangle's edges, preserve-aspect is skipped.
        {"sprite width 0", MakeSprite(0, 100, {10, 0, 0, 10}), {100, 100}, {0.5f, 0.5f}, true, {-50, -50, 50, 40}},
        {"sprite height 0", MakeSprite(100, 0, {10, 10, 0, 0}), {100, 100}, {0.5f, 0.5f}, true, {-40, -50, 50, 50}},
        {"sprite width rounds to 0", MakeSprite(0.4f, 100, {0.2f, 0, 0, 0}), {100, 100}, {0.5f, 0.5f}, false, {-50, -50, 50, 50}},
        {"rect height 0", MakeSprite(200, 100), {100, 0}, {0.5f, 0.5f}, true, {-50, 0, 50, 0}},
        {"rect empty", MakeSprite(200, 100, {1, 1, 1, 1}), {0, 0}, {0.5f, 0.5f}, true, {0, 0, 0, 0}},
    };
    // One image serves all the rows, so each row sets every input it depends on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->SetSprite(c.sprite);
        rt->sizeDelta = c.size;
        rt->pivot = c.pivot;
        const Dimensions d = image->GetDrawingDimensions(c.preserve);
        EXPECT_FLOAT_EQ(d.xMin, c.expected.xMin);
        EXPECT_FLOAT_EQ(d.yMin, c.expected.yMin);
        EXPECT_FLOAT_EQ(d.xMax, c.expected.xMax);
        EXPECT_FLOAT_EQ(d.yMax, c.expected.yMax);
        // Writing the field directly skips the dirty mark that SetPreserveAspect would make, so
        // the vertices are marked by hand before the rebuild.
        image->m_PreserveAspect = c.preserve;
        image->SetVerticesDirty();
        image->Rebuild();
        // Checks the mesh itself, because a division by a zero size would show up there as
        // infinity or NaN.
        for (const auto& v : image->mesh().vertices) EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    }
}

TEST_F(SimpleImageTest, MeshIsOneQuadWithTheSpritesOuterCoordinates) {
    image->SetSprite(MakeSprite(200, 100));
    image->SetColor({1, 0, 0, 0.5f});
    image->SetPreserveAspect(true);
    engine.Step(0.1);
    const auto& m = image->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    // The sprite is twice as wide as high, so the 100 by 100 rectangle keeps its width and its
    // height shrinks to 50, centred on the pivot. Corners run bottom left, top left, top right,
    // bottom right.
    const kx::Vector2 pos[] = {{-50, -25}, {-50, 25}, {50, 25}, {50, -25}};
    const kx::Vector2 uv[] = {{0.1f, 0.2f}, {0.1f, 0.8f}, {0.9f, 0.8f}, {0.9f, 0.2f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.vertices[i].position.x, pos[i].x);
        EXPECT_EQ(m.vertices[i].position.y, pos[i].y);
        EXPECT_EQ(m.vertices[i].position.z, 0);
        EXPECT_EQ(m.vertices[i].uv0.x, uv[i].x);
        EXPECT_EQ(m.vertices[i].uv0.y, uv[i].y);
        // Half alpha is 127.5 of 255 and rounds up to 128.
        EXPECT_EQ(m.vertices[i].color, kx::Color32(255, 0, 0, 128));
    }
    // The two triangles share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));

    // Taken after the first rebuild, so an unchanged count shows that setting equal values costs
    // no further rebuild.
    const int rebuilds = image->rebuildCount();
    image->SetPreserveAspect(true);  // no change: nothing dirty
    image->SetSprite(image->sprite());
    EXPECT_FALSE(image->verticesDirty());
    engine.Step(0.1);
    EXPECT_EQ(image->rebuildCount(), rebuilds);

    image->SetSprite(nullptr);  // the plain quad over the rectangle
    engine.Step(0.1);
    ASSERT_EQ(image->mesh().vertices.size(), 4u);
    // Preserve-aspect is still on, yet the bottom edge is back at -50 from -25: without a sprite
    // there is no ratio to keep.
    EXPECT_EQ(image->mesh().vertices[0].position.y, -50);
    EXPECT_EQ(image->mesh().vertices[2].uv0.x, 1);
}

TEST_F(SimpleImageTest, EmptyGraphicDrawsNothing) {
    auto empty = rt->gameObject().AddComponent<EmptyGraphic>();
    engine.Step(0.1);
    // Shows that a rebuild did run; otherwise the empty mesh below would prove nothing.
    EXPECT_GE(empty->rebuildCount(), 1);
    EXPECT_TRUE(empty->mesh().vertices.empty());
    EXPECT_TRUE(empty->mesh().triangles.empty());
}

TEST_F(SimpleImageTest, NativeSizeAndPixelsPerUnit) {
    // The anchors start apart so that joining them is visible, and so that the call without a
    // sprite can be seen to leave them alone.
    rt->anchorMin = {0.2f, 0.3f};
    rt->anchorMax = {0.8f, 0.9f};
    image->SetNativeSize();  // without sprite: nothing
    EXPECT_EQ(rt->anchorMax.x, 0.8f);
    EXPECT_EQ(image->pixelsPerUnit(), 1);

    auto s = MakeSprite(64, 32);
    s->pixelsPerUnit = 200;
    image->SetSprite(s);
    canvas->referencePixelsPerUnit = 100;
    // 200 sprite pixels per unit over the canvas's 100 gives 2, so the 64 by 32 sprite gets a
    // native size of 32 by 16.
    EXPECT_EQ(image->pixelsPerUnit(), 2);
    image->SetNativeSize();
    EXPECT_EQ(rt->anchorMax, rt->anchorMin);
    EXPECT_EQ(rt->sizeDelta, (kx::Vector2{32, 16}));
}

// Sources are added from the lowest priority up, and the earlier ones stay in place, so each check
// shows the new source winning over those below it.
TEST_F(SimpleImageTest, MainTextureFallsBackToMaterialThenWhite) {
    EXPECT_EQ(image->mainTexture(), kx::Texture2D::whiteTexture());
    // This pointer keeps the texture alive for the check, since the image only locks a weak
    // reference to it.
    auto materialTexture = std::make_shared<kx::Texture2D>(8, 8, "m");
    image->defaultMaterial()->SetTexture("_MainTex", materialTexture);
    EXPECT_EQ(image->mainTexture(), materialTexture);
    auto spriteTexture = std::make_shared<kx::Texture2D>(4, 4, "s");
    auto s = MakeSprite(4, 4);
    s->texture = spriteTexture;
    image->SetSprite(s);
    EXPECT_EQ(image->mainTexture(), spriteTexture);
}

TEST_F(SimpleImageTest, DistortionDrivesItsShaderInputs) {
    auto noise = MakeSprite(16, 16);
    noise->texture = std::make_shared<kx::Texture2D>(16, 16, "noise");
    auto mask = MakeSprite(8, 8);
    mask->texture = std::make_shared<kx::Texture2D>(8, 8, "mask");
    // Each pair has different x and y values, so inputs passed on in the wrong order would fail.
    image->m_NoiseTiling = {2, 3};
    image->m_NoiseOffset = {0.25f, 0.5f};
    image->m_NoiseStrength = {0.05f, 0.07f};
    image->m_AnimationHeatTime = 1.5f;
    image->m_UseMask = true;
    image->m_MaskAlphaInvert = true;
    image->m_ShowSourceSprite = false;
    image->SetNoiseSprite(noise);
    image->SetMaskSprite(mask);
    // The fields above are plain data; their values are looked up in the material after this step.
    engine.Step(0.1);

    auto m = image->defaultMaterial();
    EXPECT_EQ(m->shader(), "UI/Distortion");
    EXPECT_TRUE(m->hideAndDontSave);
    EXPECT_EQ(m->GetFloat("_HeatTime"), 1.5f);
    EXPECT_EQ(m->GetFloat("_StrengthX"), 0.05f);
    EXPECT_EQ(m->GetFloat("_StrengthY"), 0.07f);
    EXPECT_EQ(m->GetTextureScale("_NoiseTex"), (kx::Vector2{2, 3}));
    EXPECT_EQ(m->GetTextureOffset("_NoiseTex"), (kx::Vector2{0.25f, 0.5f}));
    EXPECT_EQ(m->GetTexture("_NoiseTex").get(), noise->texture.get());
    EXPECT_EQ(m->GetTexture("_MaskTex").get(), mask->texture.get());
    EXPECT_EQ(m->GetFloat("_UseMask"), 1);
    EXPECT_TRUE(m->IsKeywordEnabled("USE_MASK"));
    EXPECT_EQ(m->GetFloat("_ShowSourceTex"), 0);
    EXPECT_FALSE(m->IsKeywordEnabled("SHOW_SOURCE_TEX"));
    EXPECT_EQ(m->GetFloat("_MaskAlphaInvert"), 1);

    // Flips both switches on the same material, to show that keywords are turned off again as well
    // as on.
    image->m_UseMask = false;
    image->m_ShowSourceSprite = true;
    image->SetNoiseSprite(nullptr);  // the material keeps the texture it had
    engine.Step(0.1);
    EXPECT_FALSE(m->IsKeywordEnabled("USE_MASK"));
    EXPECT_TRUE(m->IsKeywordEnabled("SHOW_SOURCE_TEX"));
    EXPECT_EQ(m->GetTexture("_NoiseTex").get(), noise->texture.get());
    EXPECT_EQ(image->defaultMaterial().get(), m.get());  // cached

    // Compared as a difference, so other materials alive in the process do not matter. The test
    // still holds m when the image goes, and the count drops all the same.
    const size_t materials = kx::Assets().Count<kx::Material>();
    kx::Destroy(image->gameObject());
    engine.Step(0.1);
    EXPECT_EQ(kx::Assets().Count<kx::Material>(), materials - 1);  // released with the image
}

TEST_F(SimpleImageTest, MissingDistortionShaderWarnsOnceAndUsesTheDefault) {
    // Copied by value, because the entry is removed on the next line and the copy is needed to
    // register the shader again.
    const auto slots = *kx::Shader::Find("UI/Distortion");
    kx::Shader::Unregister("UI/Distortion");
    kx::LogCapture log;
    image->m_UseMask = true;
    image->SetAllDirty();
    engine.Step(0.1);
    engine.Step(0.1);
    auto m = image->defaultMaterial();
    // Forces another full update after the warning, so the count of one below also covers later
    // rebuilds.
    image->SetAllDirty();
    engine.Step(0.1);
    // Puts the shader back before the checks, so that tests running later can find it.
    kx::Shader::Register("UI/Distortion", slots);
    EXPECT_EQ(m->shader(), "UI/Default");
    EXPECT_EQ(log.Count(kx::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, "\"UI/Distortion\""));
    EXPECT_EQ(m->GetFloat("_UseMask"), 1);  // inputs still set; the default shader ignores them
}

TEST(WidgetTemplates, ConfigureTheirFields) {
    kx::Engine engine;
    // Comes before the template, which refers to the widget classes by their registered type
    // names.
    RegisterUITypes();
    auto go = kx::ObjectTemplate::FromJson(R"({
      "name": "Spinner",
      "components": [
        {"type": "RectTransform"},
        {"type": "Orvanta.UI.UIRotationAnimation", "properties": {
            "m_Orientation": 0, "m_Speed": 2, "m_Loop": true, "m_LoopInterval": 0.5, "m_RotateOnStart": true}},
        {"type": "Orvanta.UI.DistortionImage", "properties": {
            "m_PreserveAspect": true, "m_NoiseTiling": [2, 4], "m_NoiseStrength": [0.1, 0.2],
            "m_AnimationHeatTime": 3, "m_UseMask": true, "m_MaskAlphaInvert": true, "m_ShowSourceSprite": false}},
        {"type": "Orvanta.UI.EmptyGraphic"}]
    })")->Instantiate();
    auto rotation = go->GetComponent<UIRotationAnimation>();
    ASSERT_TRUE(rotation);
    // The template gives the orientation as the number 0, which must map to CCW.
    EXPECT_EQ(rotation->m_Orientation, UIRotationAnimation::Orientation::CCW);
    EXPECT_EQ(rotation->m_Speed, 2);
    EXPECT_TRUE(rotation->m_Loop);
    EXPECT_EQ(rotation->m_LoopInterval, 0.5f);
    EXPECT_TRUE(rotation->m_RotateOnStart);
    auto image = go->GetComponent<DistortionImage>();
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->preserveAspect());
    EXPECT_EQ(image->m_NoiseTiling, (kx::Vector2{2, 4}));
    EXPECT_EQ(image->m_NoiseStrength, (kx::Vector2{0.1f, 0.2f}));
    EXPECT_EQ(image->m_AnimationHeatTime, 3);
    EXPECT_TRUE(image->m_UseMask);
    EXPECT_TRUE(image->m_MaskAlphaInvert);
    EXPECT_FALSE(image->m_ShowSourceSprite);
    EXPECT_TRUE(go->GetComponent<EmptyGraphic>());
    // The template lists no component of this abstract type; the lookup finds the DistortionImage
    // through its base class.
    EXPECT_TRUE(go->GetComponent<AbstractSimpleImage>());
}

}  // namespace
}  // namespace Orvanta::UI
