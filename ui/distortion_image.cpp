/*
 * Draws an image with a material of its own and copies the distortion settings into it whenever
 * the graphic updates its material. defaultMaterial makes that material on first use, and
 * UpdateMaterial reaches it through materialForRendering, so one image's settings do not change
 * another's. The sprite setters mark the image dirty, while a plain write to a public field such
 * as m_NoiseTiling waits for the next update.
 */
#include "ui/distortion_image.h"

#include "platform/log.h"
#include "platform/shader.h"
#include "ui/set_property_util.h"

namespace Orvanta::UI {
namespace {

constexpr const char* kShader = "UI/Distortion";
constexpr const char* kFallbackShader = "UI/Default";

}  // namespace

void DistortionImage::SetSpriteField(std::shared_ptr<kx::Sprite>& field, const std::shared_ptr<kx::Sprite>& value) {
    if (SetPropertyUtil::SetClass(field, value)) SetAllDirty();
}

void DistortionImage::SetSprite(const std::shared_ptr<kx::Sprite>& value) { SetSpriteField(m_Sprite, value); }
void DistortionImage::SetNoiseSprite(const std::shared_ptr<kx::Sprite>& value) { SetSpriteField(m_NoiseSprite, value); }
void DistortionImage::SetMaskSprite(const std::shared_ptr<kx::Sprite>& value) { SetSpriteField(m_MaskSprite, value); }

kx::Ref<kx::Material> DistortionImage::defaultMaterial() const {
    auto& cached = _overrideDefaultMaterial.material;
    // The fallback material is cached as well, so the search and its warning are not repeated at
    // every update.
    if (cached) return cached;
    const char* shader = kShader;
    const auto* slots = kx::Shader::Find(shader);
    if (!slots) {
        kx::Log::Warning(std::string("[DistortionImage] shader \"") + kShader + "\" not found: the default UI material is used",
                         &gameObject());
        shader = kFallbackShader;
        slots = kx::Shader::Find(shader);
    }
    // If the fallback shader is missing too, the material still gets a main texture slot.
    cached = kx::Material::Create(shader, slots ? *slots : std::vector<std::string>{"_MainTex"});
    cached->hideAndDontSave = true;
    return cached;
}

void DistortionImage::OnDestroy() {
    // The image owns this material, so it is destroyed along with it.
    if (auto* m = _overrideDefaultMaterial.material.get()) kx::Assets().Destroy(*m);
    _overrideDefaultMaterial.material = {};
    AbstractSimpleImage::OnDestroy();
}

void DistortionImage::UpdateMaterial() {
    AbstractSimpleImage::UpdateMaterial();
    kx::Material* m = materialForRendering();
    if (!m) return;
    // Sets a switch as a number and, where a keyword is given, turns the keyword on or off to
    // match, so the two cannot disagree.
    auto flag = [m](const char* name, const char* keyword, bool on) {
        m->SetFloat(name, on ? 1.f : 0.f);
        if (!keyword) return;
        if (on)
            m->EnableKeyword(keyword);
        else
            m->DisableKeyword(keyword);
    };
    m->SetFloat("_HeatTime", m_AnimationHeatTime);
    m->SetFloat("_StrengthX", m_NoiseStrength.x);
    m->SetFloat("_StrengthY", m_NoiseStrength.y);
    m->SetTextureScale("_NoiseTex", m_NoiseTiling);
    m->SetTextureOffset("_NoiseTex", m_NoiseOffset);
    if (m_NoiseSprite) m->SetTexture("_NoiseTex", m_NoiseSprite->texture);
    // The mask switch follows m_UseMask alone; m_MaskSprite decides just which texture is set.
    flag("_UseMask", "USE_MASK", m_UseMask);
    flag("_ShowSourceTex", "SHOW_SOURCE_TEX", m_ShowSourceSprite);
    flag("_MaskAlphaInvert", nullptr, m_MaskAlphaInvert);
    if (m_MaskSprite) m->SetTexture("_MaskTex", m_MaskSprite->texture);
}

}  // namespace Orvanta::UI
