/*
 * Turns the active sprite into one quad over the graphic's rectangle. OnPopulateMesh passes the
 * sprite to GenerateSimpleSprite, which takes the corners from DrawingDimensions and the texture
 * coordinates from the sprite. GetDrawingDimensions uses the same calculation, so callers see the
 * edges that get drawn. Without a sprite the base class fills the mesh.
 */
#include "ui/abstract_simple_image.h"

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui/set_property_util.h"

namespace Orvanta::UI {
namespace {

// Edges [lo, lo + length] less pad0 and pad1 out of spriteSize pixels; a sprite size of 0 keeps them.
std::pair<float, float> Inset(float lo, float length, float pad0, float pad1, float spriteSize) {
    if (spriteSize == 0) return {lo, lo + length};
    // Edges -50 to 50 with pads 10 and 30 on a 100 pixel sprite become -40 and 20.
    return {lo + length * pad0 / spriteSize, lo + length * (spriteSize - pad1) / spriteSize};
}

// v rounded half to even, as std::nearbyint in the default rounding mode, without a library call.
float RoundHalfEven(float v) {
    constexpr float kIntegral = 8388608.f;  // 2^23: from here on every float is an integer
    const float a = std::fabs(v);
    // Floats from 2^23 to 2^24 have no fraction bits, so the addition itself rounds: 99.5 and
    // 100.5 both give 100. Compiler options that reorder float arithmetic would cancel the two
    // steps. NaN fails the comparison and comes back unchanged.
    return a < kIntegral ? std::copysign(a + kIntegral - kIntegral, v) : v;
}

}  // namespace

void AbstractSimpleImage::SetPreserveAspect(bool value) {
    if (SetPropertyUtil::SetStruct(m_PreserveAspect, value)) SetVerticesDirty();
}

std::shared_ptr<kx::Texture> AbstractSimpleImage::mainTexture() const {
    if (auto sprite = activeSprite()) return sprite->texture;
    // The material's texture is a weak reference; an expired one falls through to white.
    if (auto* m = materialForRendering())
        if (auto t = m->GetTexture("_MainTex").lock()) return t;
    return kx::Texture2D::whiteTexture();
}

float AbstractSimpleImage::pixelsPerUnit() const {
    auto sprite = activeSprite();
    const float spritePixels = sprite ? sprite->pixelsPerUnit : 100.f;
    auto* c = canvas();
    return spritePixels / (c ? c->referencePixelsPerUnit : 100.f);
}

void AbstractSimpleImage::SetNativeSize() {
    auto sprite = activeSprite();
    auto* rt = rectTransform();
    if (!sprite || !rt) return;
    const float ppu = pixelsPerUnit();
    // With the anchors joined, sizeDelta is the size itself and not an offset from the parent's
    // area.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite->rect.width / ppu, sprite->rect.height / ppu};
    SetAllDirty();
}

AbstractSimpleImage::Dimensions AbstractSimpleImage::DrawingDimensions(const kx::Sprite* sprite,
                                                                      bool shouldPreserveAspect) const {
    kx::Rect r = GetPixelAdjustedRect();  // first: nothing read before it waits across the call
    const kx::SpritePadding padding = sprite ? sprite->padding : kx::SpritePadding{};
    const kx::Vector2 size = sprite ? kx::Vector2{sprite->rect.width, sprite->rect.height} : kx::Vector2{0, 0};
    const float spriteW = RoundHalfEven(size.x);
    const float spriteH = RoundHalfEven(size.y);

    // The zero checks guard the ratio divisions here and in the branches below.
    if (shouldPreserveAspect && size.x != 0 && size.y != 0 && r.width != 0 && r.height != 0) {
        const kx::Vector2 pivot = rectTransform() ? rectTransform()->pivot : kx::Vector2{0.5f, 0.5f};
        const float spriteRatio = size.x / size.y;
        const float rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            const float oldHeight = r.height;
            r.height = r.width / spriteRatio;
            // Shares the freed height out by the pivot, which keeps its place: height 100 cut to
            // 50 with pivot 0.5 moves y from -50 to -25.
            r.y += (oldHeight - r.height) * pivot.y;
        } else {
            const float oldWidth = r.width;
            r.width = r.height * spriteRatio;
            r.x += (oldWidth - r.width) * pivot.x;
        }
    }
    // Padding comes off after the fit, so it scales with the fitted rectangle.
    auto [xMin, xMax] = Inset(r.x, r.width, padding.left, padding.right, spriteW);
    auto [yMin, yMax] = Inset(r.y, r.height, padding.bottom, padding.top, spriteH);
    return {xMin, yMin, xMax, yMax};
}

void AbstractSimpleImage::OnPopulateMesh(kx::VertexHelper& vh) {
    auto sprite = activeSprite();
    if (!sprite) return MaskableGraphic::OnPopulateMesh(vh);
    GenerateSimpleSprite(vh, *sprite, m_PreserveAspect);
}

void AbstractSimpleImage::GenerateSimpleSprite(kx::VertexHelper& vh, const kx::Sprite& sprite, bool preserveAspect) const {
    const Dimensions d = DrawingDimensions(&sprite, preserveAspect);
    const kx::UVRect uv = sprite.outerUV;
    const kx::Color32 c = color;
    const kx::UIVertex quad[4] = {{{d.xMin, d.yMin, 0}, c, {uv.uMin, uv.vMin}},
                                  {{d.xMin, d.yMax, 0}, c, {uv.uMin, uv.vMax}},
                                  {{d.xMax, d.yMax, 0}, c, {uv.uMax, uv.vMax}},
                                  {{d.xMax, d.yMin, 0}, c, {uv.uMax, uv.vMin}}};
    vh.Clear();
    vh.AddUIVertexQuad(quad);
}

}  // namespace Orvanta::UI
