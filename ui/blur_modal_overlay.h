// The modal overlay that shows a blurred capture of the screen: on Enter the manager's screen
// layer shrinks, the screen without popups is captured into the blur graphic, which zooms from
// full size down to the shrunken picture while it blurs and a veil darkens over it; Exit zooms
// back and clears the veil, and the exit end restores the screen layer's scale.
#pragma once

#include <memory>
#include <string>

#include "platform/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "ui/blur_rt_graphic.h"
#include "ui/modal_overlay.h"

namespace Orvanta::UI {

class BlurModalOverlay : public ModalOverlay {
public:
    std::shared_ptr<kx::Sprite> m_backgroundSprite;
    std::string m_BlurShader;  // a shader name
    kx::Vector2 m_ZoomOutScale{0.95f, 0.95f};
    kx::Color m_OverlayColor{0, 0, 0, 0.3f};
    float m_EnterDuration = 0.3f;
    float m_ExitDuration = 0.3f;

    kx::Ref<BlurRTGraphic> blurRTGraphic;
    kx::Ref<kx::RectTransform> screenLayer;
    kx::Ref<kx::Image> overlayImage;
    kx::Ref<kx::Image> bgImage;

    void Enter(Callback callback = {}) override;
    void OnDestroy() override;

protected:
    void SetUp() override;
    void PlayExit() override;
    void OnExitEnd() override;

private:
    // A stretched child with a rectangle transform.
    kx::GameObject& MakeChild(const char* name);
    // The blur graphic's scale at which the shrunken picture covers the screen.
    kx::Vector3 FullScale() const;
    void RestoreScreenLayer();
    void Warn(const std::string& what);

    bool m_screenShrunk = false;
};

}  // namespace Orvanta::UI
