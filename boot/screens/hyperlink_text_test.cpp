#include "boot/screens/hyperlink_text.h"

#include "boot/screens/preload_protocol_view.h"
#include "boot/testing/screen_test_support.h"
#include "platform/ui/event_system.h"

namespace Skarnel::UI {
namespace {

using HyperlinkTest = testing::ScreenTest;

TEST_F(HyperlinkTest, DealtTextAndOffsets) {
    auto go = kx::GameObject::Create("h");
    auto h = go->AddComponent<HyperlinkText>();
    struct Case { const char* text; const char* dealt; std::vector<std::pair<int, int>> ranges; std::vector<std::string> urls; } cases[] = {
        {"no links", "no links", {}, {}},
        {"a <a href=1>bc</a> d <a href=2>e f</a>", "a <color=#F9B75E>bc</color> d <color=#F9B75E>e f</color>", {{4, 12}, {16, 24}}, {"1", "2"}},
        {"<a href=x>  </a>z", "<color=#F9B75E>  </color>z", {{0, 0}}, {"x"}},
        {"\xE8\xAF\xB7<a href=1>\xE5\x8D\x8F</a>", "\xE8\xAF\xB7<color=#F9B75E>\xE5\x8D\x8F</color>", {{4, 8}}, {"1"}},
        {"<a href=1>line\nbreak</a>", "<color=#F9B75E>line\nbreak</color>", {{0, 36}}, {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(h->GetDealedText(c.text), c.dealt);
        ASSERT_EQ(h->hrefInfos.size(), c.ranges.size());
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            EXPECT_EQ(h->hrefInfos[i].startIndex, c.ranges[i].first);
            EXPECT_EQ(h->hrefInfos[i].endIndex, c.ranges[i].second);
            EXPECT_EQ(h->hrefInfos[i].linkUrl, c.urls[i]);
        }
    }
}

TEST_F(HyperlinkTest, TapsHitLabelsIncludingWrappedParts) {
    engine.application().screenWidth = 100;
    engine.application().screenHeight = 100;
    auto go = kx::GameObject::Create("h");
    go->SetParent(&manager->gameObject(), false);
    auto rt = go->AddComponent<kx::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {40, 40};  // eight ASCII glyphs of 5 per line, lines of 10
    auto h = go->AddComponent<HyperlinkText>();
    h->fontSize = 10;
    h->SetText("ab <a href=1>cd</a> <a href=2>efghijk</a>");
    std::vector<std::string> hits;
    h->onHrefClick.AddListener([&](const std::string& u) { hits.push_back(u); });
    h->GenerateMesh();
    ASSERT_EQ(h->hrefInfos[1].textValidAreas.size(), 2u);  // "efg" then "hijk" on the next line
    struct Case { kx::Vector2 at; const char* want; } cases[] = {
        {{16, 35}, "1"},  // "c" on the first line (pivot at the bottom left, top line y 30..40)
        {{24, 35}, "1"},  // "d"
        {{26, 35}, ""},   // the space right after the first label
        {{31, 35}, "2"},  // "e"
        {{2, 25}, "2"},   // "h" on the second line
        {{30, 25}, ""},   // past the end of the label
        {{2, 35}, ""},    // "a", plain text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        hits.clear();
        h->OnPointerClick({c.at, c.at});
        EXPECT_EQ(hits, *c.want ? std::vector<std::string>{c.want} : std::vector<std::string>{});
    }
}

TEST_F(HyperlinkTest, ProtocolLinksOpenTheirPages) {
    struct Case { const char* target; const char* url; } cases[] = {
        {"1", "https://legal.test/agreement"}, {"2", "https://legal.test/privacy"}, {"", "https://legal.test/privacy"},
    };
    for (const auto& c : cases) PreloadProtocolView::OpenLegalPage(c.target);
    ASSERT_EQ(engine.application().openedUrls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(engine.application().openedUrls[i], cases[i].url);
}

}  // namespace
}  // namespace Skarnel::UI
