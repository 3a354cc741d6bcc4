/*
 * Renders the main camera into a texture and blurs that texture in place, while the graphic draws
 * it as a quad. CaptureTexture has to run before ZoomOut: it makes the material and the target
 * that the passes of AnimBlurIn need, and without them the routine ends early. Each pass goes from
 * m_OutputTexture to m_blurTarget and back, so the picture on show grows more blurred from frame
 * to frame.
 */
#include "ui/blur_rt_graphic.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/shader.h"
#include "platform/texture.h"

namespace Orvanta::UI {

namespace {

void ReleaseTarget(kx::Ref<kx::RenderTexture>& target) {
    kx::RenderTexture::ReleaseTemporary(target);
    target = {};
}

}  // namespace

std::shared_ptr<kx::Texture> BlurRTGraphic::mainTexture() const {
    if (auto t = m_OutputTexture.lock()) return t;
    return kx::Texture2D::whiteTexture();
}

kx::RenderTextureDescriptor BlurRTGraphic::TargetDescriptor() const {
    // The casts cut off fractions: an aspect of 16:9 gives 960 * 1.7778 = 1706.67, so the target
    // is 1706 wide.
    return {static_cast<int>(m_TextureSize.x), static_cast<int>(m_TextureSize.y), 0, kx::RenderTextureFormat::ARGB32, false,
            kx::FilterMode::Bilinear};
}

void BlurRTGraphic::Warn(const std::string& what, bool& warned) {
    if (!std::exchange(warned, true)) kx::Log::Warning("[BlurRTGraphic] " + what, &gameObject());
}

void BlurRTGraphic::ReleaseCapture() {
    // After a capture both refs name the same target, which must be released once, not twice.
    if (m_OutputTexture != m_SourceTexture) ReleaseTarget(m_OutputTexture);
    ReleaseTarget(m_SourceTexture);
    m_OutputTexture = {};
    kx::DestroyAsset(blurMaterial.get());
    blurMaterial = {};
}

void BlurRTGraphic::CaptureTexture() {
    auto* camera = kx::Camera::main();
    // Checked before ReleaseCapture, so that without a camera the previous picture stays.
    if (!camera) return Warn("no main camera: the screen is not captured", m_warnedCamera);
    ReleaseCapture();
    if (const auto* slots = kx::Shader::Find(m_BlurShader))
        blurMaterial = kx::Material::Create(m_BlurShader, *slots);
    else
        Warn("blur shader \"" + m_BlurShader + "\" not found: the capture is not blurred", m_warnedShader);
    m_CaptureCamera = kx::RefTo(*camera);
    m_TextureSize = {camera->aspect() * kCaptureHeight, static_cast<float>(kCaptureHeight)};
    auto source = kx::RenderTexture::New(TargetDescriptor());
    source->Create();
    m_SourceTexture = source;
    // Keeps this graphic out of its own capture. The object itself stays active, so OnDisable does
    // not stop a running blur here.
    SetEnabled(false);
    camera->targetTexture = source;
    kx::RenderTexture::SetActive(source);
    camera->Render();
    camera->targetTexture = {};
    SetEnabled(true);
    m_OutputTexture = source;
    SetMaterialDirty();
}

void BlurRTGraphic::ZoomOut(int) {
    StopBlur();
    m_blurRoutine = StartCoroutine(AnimBlurIn());
}

// The handle stays set after the routine has run to its end, so the engine is asked too.
bool BlurRTGraphic::blurring() const { return m_blurRoutine && kx::Engine::Current().IsRoutineRunning(m_blurRoutine); }

void BlurRTGraphic::StopBlur() {
    if (m_blurRoutine) StopCoroutine(std::exchange(m_blurRoutine, {}));
    // A stopped routine does not reach the release at its own end, so its target is released here.
    ReleaseTarget(m_blurTarget);
}

kx::Routine BlurRTGraphic::AnimBlurIn() {
    co_await kx::NextFrame{};
    const float w = m_TextureSize.x, h = m_TextureSize.y;
    if (iterations < 1 || !(radius > 0) || !blurMaterial || !m_OutputTexture || !(w > 0) || !(h > 0)) co_return;
    m_blurTarget = kx::RenderTexture::GetTemporary(TargetDescriptor());
    // Stretches the offset along the shorter side, so that fractions of the width and of the
    // height cover the same number of pixels: 540 by 960 gives {1.78, 1}.
    const kx::Vector2 m = w > h ? kx::Vector2{1, w / h} : kx::Vector2{h / w, 1};
    // The offset length triples with each pass and the last one uses radius / 300: with 20 passes
    // and a radius of 0.8, pass 18 has 0.00089 and pass 19 has 0.00267. The direction turns from 0
    // towards 45 degrees, reaching 42.75 in pass 19.
    for (int p = 0; p < iterations; ++p) {
        auto* material = blurMaterial.get();
        // The material or a target may have gone during the frame's wait. Leaving by break still
        // reaches the release below.
        if (!material || !m_OutputTexture || !m_blurTarget) break;
        // 3^p / 3^(iterations - 1), as one power so that many passes do not overflow
        float r = static_cast<float>(std::pow(3.0, p - (iterations - 1))) * (radius / 300.f);
        float angle = static_cast<float>(p) * 0.7853982f / static_cast<float>(iterations);
        kx::Vector2 v{std::sin(angle) * r, std::cos(angle) * r};
        material->SetVector("_Parameter", {v.x * m.x, v.y * m.y, -v.x * m.x, -v.y * m.y});
        kx::Graphics::Blit(m_OutputTexture, m_blurTarget, *material, 0);
        // The second blit uses the offset turned by 90 degrees: in pass 0 the first one is purely
        // vertical and this one purely horizontal.
        material->SetVector("_Parameter", {v.y * m.x, -v.x * m.y, -v.y * m.x, v.x * m.y});
        kx::Graphics::Blit(m_blurTarget, m_OutputTexture, *material, 0);
        m_blurTarget->DiscardContents();
        SetMaterialDirty();
        co_await kx::NextFrame{};
    }
    ReleaseTarget(m_blurTarget);
}

void BlurRTGraphic::OnDisable() {
    if (!gameObject().activeInHierarchy()) StopBlur();  // deactivation ends the routine
}

void BlurRTGraphic::OnDestroy() {
    StopBlur();
    ReleaseCapture();
}

void BlurRTGraphic::OnPopulateMesh(kx::VertexHelper& vh) {
    vh.Clear();
    kx::Rect r = GetPixelAdjustedRect();
    kx::Color32 c = color;
    const auto& uv = m_UVRect;
    vh.AddVert({r.x, r.y, 0}, c, {uv.x, uv.y});
    vh.AddVert({r.x, r.yMax(), 0}, c, {uv.x, uv.y + uv.height});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.x + uv.width, uv.y + uv.height});
    vh.AddVert({r.xMax(), r.y, 0}, c, {uv.x + uv.width, uv.y});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace Orvanta::UI
