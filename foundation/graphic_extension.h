// Colour channels of UI graphics and the visibility of canvas groups. Stateless.
#pragma once

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace KXCommon {

class GraphicExtension {
public:
    static float GetColorR(const kx::Graphic& graphic) { return graphic.color.r; }
    static float GetColorG(const kx::Graphic& graphic) { return graphic.color.g; }
    static float GetColorB(const kx::Graphic& graphic) { return graphic.color.b; }
    static float GetAlpha(const kx::Graphic& graphic) { return graphic.color.a; }
    static void SetColorR(kx::Graphic& graphic, float r) { graphic.color.r = r; }
    static void SetColorG(kx::Graphic& graphic, float g) { graphic.color.g = g; }
    static void SetColorB(kx::Graphic& graphic, float b) { graphic.color.b = b; }
    static void SetAlpha(kx::Graphic& graphic, float a) { graphic.color.a = a; }

    // Alpha 1 or 0; interactable and blocking pointer hits as the flag says.
    static void SetVisibleAndInteractable(kx::CanvasGroup& group, bool visible) {
        group.SetAlpha(visible ? 1.f : 0.f);
        group.SetInteractable(visible);
        group.SetBlocksRaycasts(visible);
    }
};

}  // namespace KXCommon
