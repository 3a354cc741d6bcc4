/*
 * Fades one image between transparent and m_InAlpha, with the end of each fade reported through
 * the tween's kill hook. Enter runs the one-time set-up before it reads the image; with the image
 * gone, either direction ends at once without a tween.
 */
#include "ui/solid_color_modal_overlay.h"

#include "platform/game_object.h"
#include "platform/tween.h"

namespace Orvanta::UI {

void SolidColorModalOverlay::SetUp() {
    StretchOverParent(transform());
    if (m_Image) return;  // a configured image keeps its colour
    m_Image = GetComponent<kx::Image>();
    if (!m_Image) m_Image = gameObject().AddComponent<kx::Image>();
    m_Image->SetColor({0, 0, 0, 0});
}

void SolidColorModalOverlay::Enter(Callback callback) {
    SetUpOnce();
    auto* image = m_Image.get();
    if (!image) {  // the image was destroyed: nothing to fade
        if (callback) callback(*this);
        return;
    }
    // Hooked to the kill, which also covers a fade stopped before its end.
    kx::Tweens::DOFade(*image, m_InAlpha, m_EnterDuration)->OnKill(Completion(std::move(callback)));
}

void SolidColorModalOverlay::PlayExit() {
    auto* image = m_Image.get();
    if (!image) return ExitEnd();
    kx::Tweens::DOFade(*image, 0, m_ExitDuration)->OnKill(ExitCompletion());
}

}  // namespace Orvanta::UI
