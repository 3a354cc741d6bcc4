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

}  // namespace
}  // namespace kx
