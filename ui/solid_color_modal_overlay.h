// The modal overlay that fades an image to a translucent colour: to m_InAlpha on Enter, back to
// transparent on Exit. Without a configured image it takes (or adds) the image on its own
// object, coloured transparent black.
#pragma once

#include "platform/ui/image.h"
#include "ui/modal_overlay.h"

namespace Orvanta::UI {

class SolidColorModalOverlay : public ModalOverlay {
public:
    kx::Ref<kx::Image> m_Image;
    float m_InAlpha = 0.3f;
    float m_EnterDuration = 0.3f;
    float m_ExitDuration = 0.3f;

    void Enter(Callback callback = {}) override;

protected:
    void SetUp() override;
    void PlayExit() override;
};

}  // namespace Orvanta::UI
