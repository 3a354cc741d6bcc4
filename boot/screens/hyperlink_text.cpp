#include "boot/screens/hyperlink_text.h"

#include <algorithm>
#include <regex>

#include "platform/type_registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/utf8.h"

namespace Skarnel::UI {
namespace {

const std::regex& HrefRegex() {
    static const std::regex re(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
    return re;
}

int DrawnCount(std::string_view text) {
    int n = 0;
    for (char32_t c : kx::utf8::Decode(text)) n += kx::utf8::IsWhiteSpace(c) ? 0 : 1;
    return n;
}

}  // namespace

std::string HyperlinkText::GetDealedText(std::string_view text) {
    std::string out;
    hrefInfos.clear();
    int drawn = 0;
    std::string s(text);
    size_t lastIndex = 0;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), HrefRegex()); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        std::string before = s.substr(lastIndex, static_cast<size_t>(m.position(0)) - lastIndex);
        out += before;
        out += colorStartStr;
        drawn += DrawnCount(before);
        HyperlinkInfo info;
        info.startIndex = drawn * perCharVerCount;
        info.endIndex = info.startIndex + DrawnCount(m.str(2)) * perCharVerCount;
        info.linkUrl = m.str(1);
        hrefInfos.push_back(std::move(info));
        out += m.str(2);
        out += colorEndStr;
        drawn += DrawnCount(m.str(2));
        lastIndex = static_cast<size_t>(m.position(0) + m.length(0));
    }
    out += s.substr(lastIndex);
    return out;
}

void HyperlinkText::OnPopulateMesh(std::vector<kx::UIVertex>& vertices) {
    colorAddedStr = GetDealedText(m_Text);
    BuildGlyphMesh(colorAddedStr, vertices);
    int count = static_cast<int>(vertices.size());
    for (auto& info : hrefInfos) {
        info.textValidAreas.clear();
        if (info.startIndex >= count) continue;
        auto p0 = vertices[info.startIndex].position;
        float minX = p0.x, minY = p0.y, maxX = p0.x, maxY = p0.y;
        for (int i = info.startIndex; i < info.endIndex && i < count; ++i) {
            auto p = vertices[i].position;
            if (p.x < minX || p.y < minY) {
                info.textValidAreas.push_back({minX, minY, maxX - minX, maxY - minY});
                minX = maxX = p.x;
                minY = maxY = p.y;
            } else {
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
        }
        info.textValidAreas.push_back({minX, minY, maxX - minX, maxY - minY});
    }
}

const HyperlinkText::HyperlinkInfo* HyperlinkText::LinkAt(kx::Vector2 p) const {
    for (auto& info : hrefInfos)
        for (auto& r : info.textValidAreas)
            if (p.x >= r.x && p.x < r.xMax() && p.y >= r.y && p.y < r.yMax()) return &info;
    return nullptr;
}

void HyperlinkText::OnPointerClick(const kx::PointerEventData& e) {
    auto* rt = rectTransform();
    if (!rt) return;
    GenerateMesh();
    kx::Vector2 local;
    if (!kx::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, e.position, e.pressEventCamera, local)) return;
    if (auto* info = LinkAt(local)) {
        std::string url = info->linkUrl;
        onHrefClick.Invoke(url);
    }
}

void HyperlinkText::RegisterType() {
    kx::TypeRegistry::Instance().Register<HyperlinkText>("Skarnel.UI.HyperlinkText").Base<kx::Text>();
}

}  // namespace Skarnel::UI
