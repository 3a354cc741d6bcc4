// Groups a subtree for alpha, interaction and hit testing. Groups multiply along the parent
// chain up to the first group that ignores its parents. Every change of a group (a value, the
// group coming, going, enabled or disabled), a re-parenting and an activation send the canvas-
// group change notice to every component of the subtree concerned.
#pragma once

#include "platform/component.h"

namespace kx {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float value);
    void SetInteractable(bool value);
    void SetBlocksRaycasts(bool value);
    void SetIgnoreParentGroups(bool value);
    // False once the group is being destroyed (it then counts for nothing).
    bool present() const { return !m_removed && !IsDestroyed(); }

    // The combined effect of the enabled groups on object and its parents.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
    void OnDestroy() override;

private:
    void Changed();
    bool m_removed = false;
};

}  // namespace kx
