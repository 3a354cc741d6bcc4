// A simple image drawn through the distortion shader "UI/Distortion": a noise texture with tiling,
// offset and strength, a heat-time animation, an optional mask. Without that shader it warns once
// and draws with the default UI material.
#pragma once

#include "ui/abstract_simple_image.h"

namespace Orvanta::UI {

class DistortionImage : public AbstractSimpleImage {
public:
    std::shared_ptr<kx::Sprite> m_Sprite;
    std::shared_ptr<kx::Sprite> m_NoiseSprite;
    kx::Vector2 m_NoiseTiling{1, 1};
    kx::Vector2 m_NoiseOffset{0, 0};
    kx::Vector2 m_NoiseStrength{0.01f, 0.01f};
    float m_AnimationHeatTime = 0;
    bool m_UseMask = false;
    std::shared_ptr<kx::Sprite> m_MaskSprite;
    bool m_MaskAlphaInvert = false;
    bool m_ShowSourceSprite = true;

    const std::shared_ptr<kx::Sprite>& sprite() const { return m_Sprite; }
    const std::shared_ptr<kx::Sprite>& noiseSprite() const { return m_NoiseSprite; }
    const std::shared_ptr<kx::Sprite>& maskSprite() const { return m_MaskSprite; }
    // Each marks everything dirty on a change.
    void SetSprite(const std::shared_ptr<kx::Sprite>& value);
    void SetNoiseSprite(const std::shared_ptr<kx::Sprite>& value);
    void SetMaskSprite(const std::shared_ptr<kx::Sprite>& value);

    std::shared_ptr<kx::Sprite> activeSprite() const override { return m_Sprite; }
    // Made on first use with "UI/Distortion" (hidden, never saved) and kept until destroyed.
    kx::Ref<kx::Material> defaultMaterial() const;

    void OnDestroy() override;

protected:
    kx::Material* materialForRendering() const override { return defaultMaterial().get(); }
    void UpdateMaterial() override;

private:
    // A copied image makes its own material.
    struct Cache {
        kx::Ref<kx::Material> material;
        Cache() = default;
        Cache(const Cache&) {}
        Cache& operator=(const Cache&) { return *this; }
    };
    void SetSpriteField(std::shared_ptr<kx::Sprite>& field, const std::shared_ptr<kx::Sprite>& value);

    mutable Cache _overrideDefaultMaterial;
};

}  // namespace Orvanta::UI
