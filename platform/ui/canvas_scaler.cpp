/*
 * Converts screen pixels to canvas units, with the no-argument form passing in the current screen
 * size.
 */
#include "platform/ui/canvas_scaler.h"

#include "platform/application.h"

namespace kx {

float CanvasScaler::PixelsToCanvasScale(float w, float h) const {
    float rx = referenceResolution.x, ry = referenceResolution.y;
    if (w <= 0 || h <= 0 || rx <= 0 || ry <= 0) return 1;
    // With 800 x 600 on 1600 x 900, 1.33 is below 1.78, so the scale is 600 / 900 and the canvas
    // measures about 1067 x 600.
    return rx / ry > w / h ? rx / w : ry / h;
}

float CanvasScaler::PixelsToCanvasScale() const {
    return PixelsToCanvasScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

}  // namespace kx
