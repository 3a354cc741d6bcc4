/*
 * Checks the graphic base through images on a test canvas: when rebuilds happen, what the mesh
 * holds, how masks cull and clip, and how sprites map to texture coordinates. The frame tests
 * drive the engine with Step and read rebuildCount to tell one rebuild from several or none. Work
 * is placed before or after the canvas update by a late update or an end-of-frame coroutine. The
 * remaining tests check values directly, without stepping a frame.
 */
#include "platform/ui/graphic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine.h"
#include "platform/clock.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "platform/sprite.h"
#include "platform/testing/canvas_test.h"
#include "platform/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace kx {
namespace {

class GraphicTest : public CanvasTest {
protected:
    template <class T>
    Ref<T> Make(GameObject* parent, Rect r) {
        return Place(parent, r)->AddComponent<T>();
    }
};

// Marks the vertices dirty in its late update, as layout or game code would.
struct LateMarker : Component {
    Ref<Graphic> target;
    // Stays -1 if the late update never runs, which sets that apart from a count of 0.
    int rebuildsSeen = -1;
    void LateUpdate() override {
        rebuildsSeen = target->rebuildCount();
        target->SetVerticesDirty();
        target->SetColor({1, 0, 0, 1});
    }
};

TEST_F(GraphicTest, DirtyGraphicsRebuildOncePerFrameAfterLateUpdate) {
    auto image = Make<Image>(canvas.get(), {10, 20, 30, 40});
    auto marker = canvas->AddComponent<LateMarker>();
    marker->target = image;
    EXPECT_TRUE(image->verticesDirty());
    engine.Step(0.1);
    EXPECT_EQ(marker->rebuildsSeen, 0);  // late update ran before the rebuild
    EXPECT_EQ(image->rebuildCount(), 1);  // three marks, one rebuild
    EXPECT_FALSE(image->verticesDirty());
    const Mesh& m = image->mesh();
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 2, 3, 0}));
    // The mesh is in local space: the image sits at (10, 20), yet its first vertex is at the
    // origin.
    EXPECT_EQ(m.vertices[0].position, (Vector3{0, 0, 0}));
    EXPECT_EQ(m.vertices[2].position, (Vector3{30, 40, 0}));
    EXPECT_EQ(m.vertices[2].uv0, (Vector2{1, 1}));
    // The red set in the late update reaches the mesh in the same frame.
    EXPECT_EQ(m.vertices[0].color, (Color32{255, 0, 0, 255}));
    image->SetColor({1, 0, 0, 1});  // unchanged: nothing to rebuild
    // The marker would dirty the vertices again in the next step and hide whether the unchanged
    // colour caused a rebuild.
    Destroy(*marker);
    engine.Step(0.1);
    EXPECT_EQ(image->rebuildCount(), 1);
    image->gameObject().SetActive(false);
    image->SetVerticesDirty();
    engine.Step(0.1);
    EXPECT_EQ(image->rebuildCount(), 1);  // inactive: stays dirty until enabled
    image->gameObject().SetActive(true);
    engine.Step(0.1);
    EXPECT_EQ(image->rebuildCount(), 2);
}

// Graphics queued and destroyed after the canvas update are freed with the frame; the next
// canvas update skips them and rebuilds the others, each once.
TEST_F(GraphicTest, GraphicsFreedWhileQueuedAreSkipped) {
    std::vector<Ref<Image>> images;
    for (int i = 0; i < 3; ++i) images.push_back(Make<Image>(canvas.get(), {0, 0, 10, 10}));
    // Uses up the marks made on creation, so each image starts the second frame with a count of 1.
    engine.Step(0.1);
    struct Runner : Component {};
    // The images are passed as a by-value parameter, which the coroutine frame keeps; captures
    // would end with the temporary lambda while the coroutine is still suspended.
    canvas->AddComponent<Runner>()->StartCoroutine([](std::vector<Ref<Image>> v) -> Routine {
        co_await EndOfFrame{};
        for (auto& i : v) i->SetVerticesDirty();
        // One image goes with its whole object, the other as a component alone, so both ways of
        // leaving the queue are covered.
        Destroy(v[1]->gameObject());
        Destroy(*v[0]);
    }(images));
    engine.Step(0.1);  // marks after this frame's canvas update; destroyed ones freed at its end
    EXPECT_FALSE(images[0]);
    EXPECT_FALSE(images[1]);
    EXPECT_EQ(images[2]->rebuildCount(), 1);
    EXPECT_TRUE(images[2]->verticesDirty());
    engine.Step(0.1);
    EXPECT_EQ(images[2]->rebuildCount(), 2);
    EXPECT_FALSE(images[2]->verticesDirty());
}

TEST_F(GraphicTest, VertexHelperAndColours) {
    // Channels are clamped, then rounded: 0.5 gives 127.5 and so 128, -1 gives 0, 2 gives 255, and
    // 0.3 gives 76.5 and so 77.
    struct Case { Color c; Color32 want; } cases[] = {
        {{0, 0.5f, 1, 1}, {0, 128, 255, 255}}, {{-1, 2, 0.2f, 0.3f}, {0, 255, 51, 77}},
    };
    for (const auto& c : cases) EXPECT_EQ(Color32(c.c), c.want);
    // Each channel is v * 255 rounded half away from zero, also next to every half-way point.
    auto channel = [](float v) { return Color32(Color{v, 0, 0, 0}).r; };
    for (int k = 0; k < 255; ++k) {
        // The point between bytes k and k + 1, tested with the nearest float on either side, where
        // a rounding error of one step would show.
        const float half = (static_cast<float>(k) + 0.5f) / 255.f;
        for (float v : {static_cast<float>(k) / 255.f, half, std::nextafter(half, 0.f), std::nextafter(half, 1.f)})
            EXPECT_EQ(channel(v), std::lround(v * 255.f)) << v;
    }
    // Sweeps 0 to 1 in steps of a millionth and reports mismatches only.
    for (int i = 0; i <= 1000000; ++i) {
        const float v = static_cast<float>(i) / 1e6f;
        if (channel(v) != std::lround(v * 255.f)) ADD_FAILURE() << v;
    }
    EXPECT_EQ(channel(std::nanf("")), 0);
    VertexHelper vh;
    const UIVertex quad[4] = {{{0, 0, 0}, {}, {0, 0}}, {{0, 1, 0}, {}, {0, 1}}, {{1, 1, 0}, {}, {1, 1}}, {{1, 0, 0}, {}, {1, 0}}};
    vh.AddUIVertexQuad(quad);
    vh.AddUIVertexQuad(quad);
    EXPECT_EQ(vh.currentVertCount(), 8);
    // Each quad adds six indices, so index 6 opens the second quad and must point past the first
    // quad's four vertices.
    EXPECT_EQ(vh.indices()[6], 4);
    Mesh mesh;
    vh.FillMesh(mesh);
    EXPECT_EQ(mesh.triangles.size(), 12u);
    vh.Clear();
    EXPECT_EQ(vh.currentIndexCount(), 0);
}

TEST_F(GraphicTest, RectMaskCullsAndClipsHits) {
    // The mask covers 10 to 50 on both axes. In canvas units the first image spans 15 to 25, the
    // second 40 to 70, and the third starts at x = 55, wholly outside.
    auto maskGo = Make<RectMask2D>(canvas.get(), {10, 10, 40, 40});
    auto inside = Make<Image>(&maskGo->gameObject(), {5, 5, 10, 10});
    auto across = Make<Image>(&maskGo->gameObject(), {30, 30, 30, 30});
    auto outside = Make<Image>(&maskGo->gameObject(), {45, 0, 10, 10});
    EXPECT_FALSE(inside->isCulled());
    EXPECT_FALSE(across->isCulled());
    EXPECT_TRUE(outside->isCulled());
    EXPECT_EQ(*inside->clipRect(), (Rect{10, 10, 40, 40}));
    auto nested = Make<RectMask2D>(&maskGo->gameObject(), {20, 20, 100, 100});
    auto deep = Make<Image>(&nested->gameObject(), {0, 0, 5, 5});
    // The nested mask starts at 10 + 20 = 30 and reaches to 130, but the outer one ends at 50,
    // which leaves 20 by 20.
    EXPECT_EQ(*deep->clipRect(), (Rect{30, 30, 20, 20}));
    outside->maskable = false;
    EXPECT_FALSE(outside->isCulled());
    // (55, 55) lies on the across image but outside the mask: no hit.
    EXPECT_TRUE(across->Raycast({45, 45}));
    EXPECT_FALSE(across->Raycast({55, 55}));
    // A disabled mask stops clipping, so the point refused above now hits.
    maskGo->SetEnabled(false);
    EXPECT_TRUE(across->Raycast({55, 55}));
    auto text = Make<Text>(&maskGo->gameObject(), {0, 0, 1, 1});
    EXPECT_TRUE(text->maskable);
}

TEST_F(GraphicTest, SpritesTexturesAndCanvasUnits) {
    auto white = Texture2D::whiteTexture();
    EXPECT_EQ(white, Texture2D::whiteTexture());
    EXPECT_EQ(white->width, 4);
    auto image = Make<Image>(canvas.get(), {0, 0, 10, 10});
    EXPECT_EQ(image->mainTexture(), white);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->referencePixelsPerUnit, 100);
    auto atlas = std::make_shared<Texture2D>(200, 100, "atlas");
    auto s = Sprite::Create(atlas, {50, 25, 100, 50}, 200, {1, 2, 3, 4});
    // Pixels 50 to 150 of 200 across and 25 to 75 of 100 up both give 0.25 to 0.75.
    EXPECT_EQ(s->outerUV, (UVRect{0.25f, 0.25f, 0.75f, 0.75f}));
    EXPECT_EQ(s->padding, (SpritePadding{1, 2, 3, 4}));
    EXPECT_EQ(s->pixelsPerUnit, 200);
    auto whole = Sprite::Create(atlas);
    EXPECT_EQ(whole->rect, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(whole->outerUV, (UVRect{0, 0, 1, 1}));
    // Without a texture there is no size to divide by; the full range is expected.
    EXPECT_EQ(Sprite::Create(nullptr)->outerUV, (UVRect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace kx
