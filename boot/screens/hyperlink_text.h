// A text label whose "<a href=target>label</a>" markup is drawn as coloured labels; it keeps the
// rectangles of every label (one per drawn line) and reports the target of a tapped label.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/math.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace Skarnel::UI {

class HyperlinkText : public kx::Text, public kx::IPointerClickHandler {
public:
    // Registers the type (and its properties) with the type registry.
    static void RegisterType();
    struct HyperlinkInfo {
        int startIndex = 0;  // first vertex of the label
        int endIndex = 0;    // vertex after the label
        std::string linkUrl;
        std::vector<kx::Rect> textValidAreas;  // local space
    };

    static constexpr int perCharVerCount = 4;
    static constexpr std::string_view colorStartStr = "<color=#F9B75E>";
    static constexpr std::string_view colorEndStr = "</color>";

    std::string colorAddedStr;
    std::vector<HyperlinkInfo> hrefInfos;
    kx::Event<const std::string&> onHrefClick;

    // The text to draw; fills hrefInfos. Vertex indices count drawn characters only (white
    // space draws none, inside and before a label alike).
    std::string GetDealedText(std::string_view text);

    void OnPointerClick(const kx::PointerEventData& eventData) override;
    // The target of the link at a local point, or none.
    const HyperlinkInfo* LinkAt(kx::Vector2 localPoint) const;

protected:
    using kx::Text::OnPopulateMesh;
    void OnPopulateMesh(std::vector<kx::UIVertex>& vertices) override;
};

}  // namespace Skarnel::UI
