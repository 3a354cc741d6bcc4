#include "platform/game_object.h"
#include "platform/ui/canvas.h"

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/ui/canvas_scaler.h"

namespace kx {

bool Canvas::isRootCanvas() const {
    for (auto* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (auto* o = gameObject().parent(); o; o = o->parent())
        if (auto c = o->GetComponent<Canvas>()) root = c.get();
    return *root;
}

void Canvas::ReadRootScaler() const {
    const Canvas& root = const_cast<Canvas*>(this)->rootCanvas();
    m_rootScaler = root.GetComponent<CanvasScaler>().get();
    m_rootScalerVersion = StructureVersion();
}

float Canvas::PixelsToCanvasScale() const {
    const CanvasScaler* scaler = RootScaler();
    return scaler && scaler->enabled() ? scaler->PixelsToCanvasScale() : 1.f;
}

Rect Canvas::ScreenRect() const {
    const ApplicationState& app = Engine::Current().application();
    const float w = static_cast<float>(app.screenWidth), h = static_cast<float>(app.screenHeight);
    const CanvasScaler* scaler = RootScaler();
    const float s = scaler && scaler->enabled() ? scaler->PixelsToCanvasScale(w, h) : 1.f;
    return {0, 0, w * s, h * s};
}

Canvas* Canvas::FindRootCanvas() {
    auto& engine = Engine::Current();
    for (auto* root : engine.RootObjects())
        for (auto& c : root->GetComponentsInChildren<Canvas>())
            if (c->isActiveAndEnabled() && c->isRootCanvas()) return c.get();
    return nullptr;
}

}  // namespace kx
