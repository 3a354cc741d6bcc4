// Groups a subtree for alpha, interaction and hit testing. Groups multiply along the parent
// chain up to the first group that ignores its parents.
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

    // The combined effect of the enabled groups on object and its parents.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

private:
    void Changed();
};

}  // namespace kx
