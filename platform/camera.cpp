/*
 * Renders without a display by describing what would be drawn. Render walks the scene from its
 * roots, collects visible graphics with their canvas order and alpha, sorts them and hands one
 * record to the render journal. The camera's own position plays no part; it supplies its name and
 * target.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render_journal.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/maskable_graphic.h"

namespace kx {

namespace {

struct Draw {
    int sortingOrder;
    DrawnGraphic graphic;
};

bool Drawn(const Graphic& g) {
    if (!g.isActiveAndEnabled() || !g.canvas()) return false;
    auto* m = dynamic_cast<const MaskableGraphic*>(&g);
    return !m || !m->isCulled();
}

// Walks depth first, a parent before its children. An inactive object hides its whole subtree, and
// an enabled canvas replaces the inherited order for everything below it, while a disabled one
// passes it on.
void Collect(GameObject& o, int sortingOrder, std::vector<Draw>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto c = o.GetComponent<Canvas>(); c && c->enabled()) sortingOrder = c->sortingOrder;
    for (auto& g : o.GetComponents<Graphic>())
        if (Drawn(*g)) {
            // Colour 0.5, tint 1 and group alpha 0.5 give 0.25.
            float alpha = g->color.a * g->tint().a * CanvasGroup::EffectiveAlpha(o);
            out.push_back({sortingOrder, {g, o.name(), alpha}});
        }
    for (auto* child : o.children()) Collect(*child, sortingOrder, out);
}

}  // namespace

float Camera::aspect() const {
    if (m_aspect) return *m_aspect;
    if (auto* t = targetTexture.get(); t && t->height > 0) return float(t->width) / float(t->height);
    return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.f;
}

void Camera::Render() {
    std::vector<Draw> draws;
    for (auto* root : Engine::Current().RootObjects()) Collect(*root, 0, draws);
    // Must be stable: graphics of equal order keep their hierarchy order, which puts children over
    // parents.
    std::stable_sort(draws.begin(), draws.end(), [](const Draw& a, const Draw& b) { return a.sortingOrder < b.sortingOrder; });
    // Assumes the screen, with target id 0; a target texture overrides id and size below.
    CameraRenderRecord record{Time::frameCount(), gameObject().name(), 0, Screen::width(), Screen::height(), {}};
    if (auto* t = targetTexture.get()) {
        t->MarkWritten();
        record.target = t->instanceId();
        record.width = t->width;
        record.height = t->height;
    }
    record.drawn.reserve(draws.size());
    for (auto& d : draws) record.drawn.push_back(std::move(d.graphic));
    Engine::Current().rendering().Record(std::move(record));
}

Camera* Camera::main() {
    for (auto* root : Engine::Current().RootObjects())
        for (auto& c : root->GetComponentsInChildren<Camera>())
            if (c->isActiveAndEnabled() && c->gameObject().CompareTag(kMainCameraTag)) return c.get();
    return nullptr;
}

}  // namespace kx
