#include "platform/ui/canvas_group.h"

#include "platform/canvas_group_notice.h"
#include "platform/game_object.h"

namespace kx {
namespace {

template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        bool stop = false;
        for (auto& g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled() || !g->present()) continue;
            f(*g);
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
    alpha = value < 0 ? 0 : (value > 1 ? 1 : value);
    Changed();
}
void CanvasGroup::SetInteractable(bool value) {
    interactable = value;
    Changed();
}
void CanvasGroup::SetBlocksRaycasts(bool value) {
    blocksRaycasts = value;
    Changed();
}
void CanvasGroup::SetIgnoreParentGroups(bool value) {
    ignoreParentGroups = value;
    Changed();
}
void CanvasGroup::Changed() { NotifyCanvasGroupChanged(gameObject()); }

void CanvasGroup::OnDestroy() {
    m_removed = true;
    Changed();
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace kx
