/*
 * Looks up the root canvas and its scaler on demand, keeps both as shared references, and turns a
 * pixel rectangle into canvas-unit offsets. Fitting asks for the scale, the scale for the scaler
 * and the scaler for the canvas, so without them pixels count one to one.
 */
#include "ui/ui_util.h"

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/format.h"

namespace Orvanta::UI {

namespace {
// Process-wide caches (the views of every module share them).
kx::Ref<kx::Canvas> m_RootCanvas;
kx::Ref<kx::CanvasScaler> m_RootCanvasScaler;
}  // namespace

kx::Canvas* UIUtil::GetRootCanvas() {
    if (!m_RootCanvas)
        if (auto* c = kx::Canvas::FindRootCanvas()) m_RootCanvas = kx::RefTo(*c);
    return m_RootCanvas.get();
}

kx::CanvasScaler* UIUtil::GetRootCanvasScaler() {
    if (!m_RootCanvasScaler)
        if (auto* c = GetRootCanvas()) m_RootCanvasScaler = c->GetComponent<kx::CanvasScaler>();
    return m_RootCanvasScaler.get();
}

float UIUtil::GetPixelsToCanvasScale() {
    auto* scaler = GetRootCanvasScaler();
    return scaler ? scaler->PixelsToCanvasScale() : 1.f;
}

void UIUtil::FitToScreenSafeArea(kx::RectTransform& t, kx::Rect a) {
    const float W = static_cast<float>(kx::Screen::width()), H = static_cast<float>(kx::Screen::height());
    // An area one pixel too tall, 2401 on a 2400 high screen, is replaced as a whole, not clipped.
    if (a.x + a.width > W || a.y + a.height > H) a = {0, 0, W, H};
    // With a 1080 x 2400 screen, scale 0.5, y 60 and height 2260, the 80 pixels left below give
    // offsetMin.y 40 and the 60 above give offsetMax.y -30.
    const float s = GetPixelsToCanvasScale();
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 1};
    // + 0 turns a negative zero into zero for the log line.
    t.SetOffsetMin({a.x * s + 0.f, (H - (a.y + a.height)) * s + 0.f});
    t.SetOffsetMax({-(W - (a.x + a.width)) * s + 0.f, -a.y * s + 0.f});
}

std::string UIUtil::ToText(kx::Vector2 v) { return kx::Format("({0:F2}, {1:F2})", v.x, v.y); }

std::string UIUtil::ToText(const kx::Rect& r) {
    return kx::Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", r.x, r.y, r.width, r.height);
}

}  // namespace Orvanta::UI
