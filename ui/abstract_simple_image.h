// A maskable graphic that draws one sprite as a simple quad, optionally keeping the sprite's
// aspect ratio inside its rectangle. Subclasses name the sprite (activeSprite) and may give a
// material whose main texture is drawn when there is no sprite.
#pragma once

#include <memory>

#include "platform/material.h"
#include "platform/sprite.h"
#include "platform/ui/maskable_graphic.h"

namespace Orvanta::UI {

class AbstractSimpleImage : public kx::MaskableGraphic {
public:
    struct Dimensions {
        float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        friend bool operator==(const Dimensions&, const Dimensions&) = default;
    };

    bool m_PreserveAspect = false;

    bool preserveAspect() const { return m_PreserveAspect; }
    // Marks the vertices dirty on a change.
    void SetPreserveAspect(bool value);

    std::shared_ptr<kx::Texture> mainTexture() const override;
    // The sprite's pixels per unit (100 without sprite) over the canvas's reference pixels per unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's pixels (anchors joined); nothing without sprite.
    void SetNativeSize();

    // Local (xMin, yMin, xMax, yMax) the quad covers: the rectangle less the sprite's padding,
    // fitted to the sprite's aspect when asked. An axis whose sprite or rectangle size is 0 keeps
    // the rectangle's own edges and preserve-aspect is skipped, so every value is finite.
    Dimensions GetDrawingDimensions(bool shouldPreserveAspect) const {
        return DrawingDimensions(activeSprite().get(), shouldPreserveAspect);
    }

    virtual std::shared_ptr<kx::Sprite> activeSprite() const = 0;

protected:
    void OnPopulateMesh(kx::VertexHelper& vh) override;
    // The material drawn with; null for none.
    virtual kx::Material* materialForRendering() const { return nullptr; }

private:
    Dimensions DrawingDimensions(const kx::Sprite* sprite, bool shouldPreserveAspect) const;
    void GenerateSimpleSprite(kx::VertexHelper& vh, const kx::Sprite& sprite, bool preserveAspect) const;
};

}  // namespace Orvanta::UI
