/*
 * Lays text out as one quad per visible character, left to right and top to bottom. SetText marks
 * the vertices dirty; OnPopulateMesh(VertexHelper&) then has the vector overload fill m_quads
 * through BuildGlyphMesh and hands them on four at a time. GenerateMesh takes the same virtual
 * vector overload, so an override of it changes both results.
 */
#include "platform/ui/text.h"

#include "platform/ui/rect_transform.h"
#include "platform/utf8.h"

namespace kx {
namespace {

// Entries ending in '=' match as prefixes and need a value after them; the others must match
// exactly.
const char* const kTags[] = {"color=", "/color", "b", "/b", "i", "/i", "size=", "/size"};

// Length in code points of a rich-text tag starting at i, or 0 when none starts there.
size_t TagLength(const std::vector<char32_t>& cps, size_t i) {
    if (cps[i] != '<') return 0;
    size_t end = i + 1;
    while (end < cps.size() && cps[end] != '>' && cps[end] != '<') ++end;
    // A second '<' or the end of the text before '>' means no tag, so in "<<b>" the first '<' is
    // drawn and "<b>" is skipped.
    if (end >= cps.size() || cps[end] != '>') return 0;
    std::string inner = utf8::Encode(std::vector<char32_t>(cps.begin() + i + 1, cps.begin() + end));
    for (const char* tag : kTags) {
        std::string_view t(tag);
        bool open = t.back() == '=';
        // "<color=>" has no value and "<B>" differs in case, so both are drawn as ordinary
        // characters.
        if (open ? (inner.size() > t.size() && inner.compare(0, t.size(), t) == 0) : inner == t) return end - i + 1;
    }
    return 0;
}

}  // namespace

void Text::SetText(std::string_view value) {
    if (m_Text == value) return;
    m_Text.assign(value);
    SetVerticesDirty();
}

std::vector<UIVertex> Text::GenerateMesh() {
    std::vector<UIVertex> v;
    OnPopulateMesh(v);
    return v;
}

void Text::OnPopulateMesh(std::vector<UIVertex>& vertices) { BuildGlyphMesh(m_Text, vertices); }

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    auto& quads = m_quads;
    OnPopulateMesh(quads);
    for (size_t i = 0; i + 3 < quads.size(); i += 4) {
        const UIVertex quad[4] = {quads[i], quads[i + 1], quads[i + 2], quads[i + 3]};
        vh.AddUIVertexQuad(quad);
    }
}

void Text::BuildGlyphMesh(std::string_view text, std::vector<UIVertex>& vertices) const {
    vertices.clear();
    Rect r{};
    if (auto* rt = rectTransform()) r = rt->rect();
    const float size = static_cast<float>(fontSize);
    const float lineHeight = size * lineSpacing;
    auto& cps = m_codePoints;
    utf8::DecodeInto(text, cps);
    float x = r.x;
    int line = 0;
    auto lineFits = [&] { return (line + 1) * lineHeight <= r.height + 1e-3f; };
    for (size_t i = 0; i < cps.size(); ++i) {
        if (richText)
            if (size_t n = TagLength(cps, i)) {
                // One less than the tag's length, since the loop's own increment takes the last
                // step.
                i += n - 1;
                continue;
            }
        char32_t c = cps[i];
        if (c == '\n') {
            ++line;
            x = r.x;
            continue;
        }
        float advance = c < 0x80 ? size * 0.5f : size;
        // The x > r.x test places the first character of a line even when it is wider than the
        // rectangle. At width 100 and font size 20, ten characters of 10 fit and the eleventh
        // wraps.
        if (x > r.x && x + advance > r.x + r.width + 1e-3f) {
            ++line;
            x = r.x;
        }
        if (utf8::IsWhiteSpace(c)) {
            x += advance;
            continue;
        }
        if (lineFits()) {
            float bottom = r.yMax() - (line + 1) * lineHeight;
            float top = bottom + size;
            vertices.push_back({{x, bottom, 0}, color, {0, 0}});
            vertices.push_back({{x, top, 0}, color, {0, 1}});
            vertices.push_back({{x + advance, top, 0}, color, {1, 1}});
            vertices.push_back({{x + advance, bottom, 0}, color, {1, 0}});
        }
        x += advance;
    }
}

}  // namespace kx
