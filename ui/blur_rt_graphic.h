// The blur overlay's picture: a graphic drawing one textured quad of a capture of the main
// camera, blurred in place over a pass per frame by the blur-in routine. It owns its material,
// its capture target and the routine's temporary target; all are released when it is destroyed,
// and the temporary one also when the routine is stopped or ends.
#pragma once

#include <string>

#include "platform/camera.h"
#include "platform/material.h"
#include "platform/render_texture.h"
#include "platform/routine.h"
#include "platform/ui/maskable_graphic.h"

namespace Orvanta::UI {

class BlurRTGraphic : public kx::MaskableGraphic {
public:
    static constexpr int kCaptureHeight = 960;

    kx::Ref<kx::Camera> m_CaptureCamera;
    std::string m_BlurShader;  // a shader name
    kx::Ref<kx::RenderTexture> m_SourceTexture;
    kx::Ref<kx::RenderTexture> m_OutputTexture;
    kx::Vector2 m_TextureSize{540, 960};
    kx::Rect m_UVRect{0, 0, 1, 1};
    kx::Ref<kx::Material> blurMaterial;
    int iterations = 20;
    float radius = 0.8f;

    const std::string& blurShader() const { return m_BlurShader; }
    void SetBlurShader(std::string value) { m_BlurShader = std::move(value); }
    std::shared_ptr<kx::Texture> mainTexture() const override;

    // Renders the main camera once into a new target of the capture height, without this
    // graphic; releases the previous capture and material. Without a main camera (or blur
    // shader) it warns once and skips the capture (or the material the passes need).
    void CaptureTexture();
    // Starts the blur-in routine, stopping one still running; the argument is not used.
    void ZoomOut(int unused = 0);
    // One frame's wait, then iterations passes, one per frame.
    kx::Routine AnimBlurIn();
    bool blurring() const;

    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnPopulateMesh(kx::VertexHelper& vh) override;

private:
    kx::RenderTextureDescriptor TargetDescriptor() const;
    void StopBlur();
    void ReleaseCapture();
    void Warn(const std::string& what, bool& warned);

    kx::RoutineHandle m_blurRoutine{};
    kx::Ref<kx::RenderTexture> m_blurTarget;  // the routine's temporary target
    bool m_warnedCamera = false;
    bool m_warnedShader = false;
};

}  // namespace Orvanta::UI
