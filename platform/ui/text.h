// A text label with a deterministic glyph mesh: every drawn character is a quad of four vertices
// (bottom left, top left, top right, bottom right); white space advances without vertices, and
// rich-text tags (<color=..>, <b>, <i>, <size=..> and their ends) are drawn without vertices.
// Glyphs are half the font size wide below U+0080 and the font size wide above; lines are the
// font size times the line spacing high, wrap at the rectangle's width and are cut at its bottom.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/ui/maskable_graphic.h"
#include "platform/ui/vertex_helper.h"

namespace kx {

class Text : public MaskableGraphic {
public:
    std::string m_Text;
    int fontSize = 20;
    float lineSpacing = 1;
    bool richText = true;

    const std::string& text() const { return m_Text; }
    // Assigns in place: the text keeps its storage.
    virtual void SetText(std::string_view value);

    // The mesh for the current text and rectangle, in local space.
    std::vector<UIVertex> GenerateMesh();

protected:
    virtual void OnPopulateMesh(std::vector<UIVertex>& vertices);
    // The glyph quads as a mesh.
    void OnPopulateMesh(VertexHelper& vh) override;
    // Lays out text (with rich-text tags when enabled) into quads in the local rectangle.
    void BuildGlyphMesh(std::string_view text, std::vector<UIVertex>& vertices) const;

private:
    // Scratch storage of a mesh rebuild: once grown, a rebuild allocates nothing.
    std::vector<UIVertex> m_quads;
    mutable std::vector<char32_t> m_codePoints;
};

}  // namespace kx
