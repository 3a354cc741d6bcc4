#include "platform/game_object.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/rect_transform.h"

namespace kx {
namespace {

class TextTest : public ::testing::Test {
protected:
    Text& Label(float width, float height) {
        auto go = GameObject::Create("label");
        auto rt = go->AddComponent<RectTransform>();
        rt->pivot = {0, 1};
        rt->sizeDelta = {width, height};
        auto t = go->AddComponent<Text>();
        t->fontSize = 10;
        return *t;
    }
    Engine engine;
};

TEST_F(TextTest, FourVerticesPerDrawnCharacter) {
    struct Case { const char* text; size_t vertices; } cases[] = {
        {"", 0},
        {"abc", 12},
        {"a b\tc\n", 12},                       // white space draws nothing
        {"<color=#F9B75E>ab</color>c", 12},     // tags draw nothing
        {"<b>x</b><i>y</i><size=3>z</size>", 12},
        {"<unknown>", 36},                      // not a tag: drawn as written
        {"a<b", 12},
        {"\xE5\xA7\x93\xE5\x90\x8D", 8},
        {"\xFF\xFE", 8},                        // broken bytes draw as replacement glyphs
        {"<color=\xC3\xA9>a</color>", 4},       // tags around bytes of any kind
        {"<size=\xFF>a</size>", 4},
        {"<\xC3\xA9>", 12},                      // not a tag: three glyphs
        {"<b\xFF>", 16},
    };
    auto& t = Label(1000, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        t.SetText(c.text);
        EXPECT_EQ(t.GenerateMesh().size(), c.vertices);
    }
}

TEST_F(TextTest, QuadsAreLaidOutLeftToRightAndWrap) {
    auto& t = Label(20, 100);  // four ASCII glyphs per line
    t.SetText("abcdef");
    auto v = t.GenerateMesh();
    ASSERT_EQ(v.size(), 24u);
    // first glyph: bottom left, top left, top right, bottom right of the first line
    EXPECT_EQ(v[0].position, (Vector3{0, -10, 0}));
    EXPECT_EQ(v[1].position, (Vector3{0, 0, 0}));
    EXPECT_EQ(v[2].position, (Vector3{5, 0, 0}));
    EXPECT_EQ(v[3].position, (Vector3{5, -10, 0}));
    EXPECT_EQ(v[12].position, (Vector3{15, -10, 0}));  // fourth glyph, same line
    EXPECT_EQ(v[16].position, (Vector3{0, -20, 0}));   // fifth glyph wraps
    auto& small = Label(20, 15);
    small.SetText("abcdef");
    EXPECT_EQ(small.GenerateMesh().size(), 16u);  // the second line is cut at the bottom
}

TEST_F(TextTest, RebuiltMeshFollowsEachTextInItsReusedStorage) {
    auto& t = Label(1000, 100);
    for (const char* text : {"a much longer caption", "ab", "", "<b>bold</b> again", "xyz"}) {
        SCOPED_TRACE(text);
        t.SetText(text);
        engine.Step(0.1);
        const auto expected = t.GenerateMesh();
        const Mesh& m = t.mesh();
        ASSERT_EQ(m.vertices.size(), expected.size());
        ASSERT_EQ(m.triangles.size(), expected.size() / 4 * 6);
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(m.vertices[i].position, expected[i].position);
        for (size_t q = 0; q < expected.size() / 4; ++q)
            EXPECT_EQ(m.triangles[q * 6 + 5], static_cast<int>(q * 4));  // (2, 3, 0) of quad q
    }
}

}  // namespace
}  // namespace kx
