/*
 * Builds the overlay's pictures once and plays the enter and exit over them. Enter calls SetUpOnce
 * first, since the blur graphic, the veil and the screen layer it works on are found or made by
 * SetUp. The shrink has to precede the capture, so that the picture holds the small screen that
 * the scale tween ends on. m_screenShrunk remembers that the layer was scaled, and the end of the
 * exit or a destruction, whichever comes first, undoes it.
 */
#include "ui/blur_modal_overlay.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui/canvas_group.h"
#include "ui/ui_manager.h"

namespace Orvanta::UI {

namespace {

float Inverse(float s) { return s != 0 ? 1 / s : 1; }

}  // namespace

void BlurModalOverlay::Warn(const std::string& what) { kx::Log::Warning("[BlurModalOverlay] " + what, &gameObject()); }

kx::GameObject& BlurModalOverlay::MakeChild(const char* name) {
    auto child = kx::GameObject::Create(name);
    child->AddComponent<kx::RectTransform>();
    child->SetParent(&gameObject(), false);
    StretchOverParent(child->transform());
    return *child;
}

// With the default 0.95 this gives about 1.053 on x and y: the captured screen, itself drawn at
// 0.95, then appears at 0.95 * 1.053 = 1, its normal size, so the zoom starts without a jump. A
// zoom of 0 gives 1 instead of a division by zero.
kx::Vector3 BlurModalOverlay::FullScale() const { return {Inverse(m_ZoomOutScale.x), Inverse(m_ZoomOutScale.y), 1}; }

void BlurModalOverlay::SetUp() {
    StretchOverParent(transform());
    if (auto* manager = uiManager.get()) {
        if (auto* layer = manager->GetLayer(LayerName::Screen)) screenLayer = kx::RefTo(*layer);
    } else {
        Warn("no UI manager: the screen keeps its scale and is captured with its popups");
    }
    blurRTGraphic = MakeChild("blurGraphic").AddComponent<BlurRTGraphic>();
    blurRTGraphic->SetBlurShader(m_BlurShader);
    blurRTGraphic->SetEnabled(false);
    bgImage = gameObject().AddComponent<kx::Image>();
    if (m_backgroundSprite) {
        bgImage->sprite = m_backgroundSprite;
    } else if (auto* camera = kx::Camera::main()) {
        auto c = camera->backgroundColor;
        // Alpha is forced to 1 so that nothing shows through around the shrunken picture.
        bgImage->SetColor({c.r, c.g, c.b, 1});
    }
    bgImage->SetEnabled(false);
    overlayImage = MakeChild("overlayMask").AddComponent<kx::Image>();
    overlayImage->SetColor({m_OverlayColor.r, m_OverlayColor.g, m_OverlayColor.b, 0});
}

void BlurModalOverlay::Enter(Callback callback) {
    SetUpOnce();
    if (auto* layer = screenLayer.get()) {
        layer->localScale = {m_ZoomOutScale.x, m_ZoomOutScale.y, 1};
        m_screenShrunk = true;
    }
    kx::Ref<kx::CanvasGroup> popups;
    if (auto* manager = uiManager.get())
        if (auto* layer = manager->GetLayer(LayerName::Popup)) {
            popups = layer->GetComponent<kx::CanvasGroup>();
            if (!popups) popups = layer->gameObject().AddComponent<kx::CanvasGroup>();
        }
    auto* graphic = blurRTGraphic.get();
    if (popups) popups->SetAlpha(0);  // the picture shows the shrunken screen without any popup
    if (graphic) graphic->CaptureTexture();
    if (popups) popups->SetAlpha(1);
    if (auto* bg = bgImage.get()) bg->SetEnabled(true);
    if (graphic) {
        // CaptureTexture returns before it enables the graphic when there is no main camera, so it
        // is enabled here as well.
        graphic->SetEnabled(true);
        graphic->transform().localScale = FullScale();
    }
    if (auto* veil = overlayImage.get()) kx::Tweens::DOFade(*veil, m_OverlayColor.a, m_EnterDuration);
    // Without the graphic there is no scale tween to carry the callback, so it runs at once.
    if (!graphic) {
        if (callback) callback(*this);
        return;
    }
    kx::Tweens::DOScale(graphic->transform(), kx::Vector3{1, 1, 1}, m_EnterDuration)->OnKill(Completion(std::move(callback)));
    graphic->ZoomOut(graphic->iterations);
}

void BlurModalOverlay::PlayExit() {
    auto* graphic = blurRTGraphic.get();
    kx::TweenPtr scale = graphic ? kx::Tweens::DOScale(graphic->transform(), FullScale(), m_ExitDuration) : nullptr;
    if (auto* veil = overlayImage.get()) kx::Tweens::DOFade(*veil, 0, m_ExitDuration);
    if (scale)
        scale->OnKill(ExitCompletion());
    else
        ExitEnd();
}

void BlurModalOverlay::RestoreScreenLayer() {
    // The flag is cleared as it is read, so a second call, such as OnDestroy after a finished
    // exit, leaves the layer's scale alone.
    if (!std::exchange(m_screenShrunk, false)) return;
    if (auto* layer = screenLayer.get()) layer->localScale = {1, 1, 1};
}

void BlurModalOverlay::OnExitEnd() { RestoreScreenLayer(); }

void BlurModalOverlay::OnDestroy() {
    ModalOverlay::OnDestroy();
    RestoreScreenLayer();
}

}  // namespace Orvanta::UI
