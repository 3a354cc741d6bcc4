// Root-canvas lookup and safe-area fitting for the views. The root canvas and its scaler are
// cached for the process and looked up again whenever the cached one is gone.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace Orvanta::UI {

class UIUtil {
public:
    // The first active root canvas of the loaded scenes; null without one.
    static kx::Canvas* GetRootCanvas();
    // The scaler on the root canvas; null without one.
    static kx::CanvasScaler* GetRootCanvasScaler();
    // Canvas units per pixel: rx / W when rx / ry > W / H, else ry / H; 1 without a scaler.
    static float GetPixelsToCanvasScale();
    // Stretches t over area (pixels, y from the top; the whole screen when it reaches beyond).
    static void FitToScreenSafeArea(kx::RectTransform& t, kx::Rect area);

    // "(x, y)" and "(x:.., y:.., width:.., height:..)" with two decimals, for log lines.
    static std::string ToText(kx::Vector2 v);
    static std::string ToText(const kx::Rect& r);
};

}  // namespace Orvanta::UI
