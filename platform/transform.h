// Position, rotation and scale of a GameObject. Every object has exactly one; a RectTransform
// (UI) replaces the plain one. The hierarchy itself lives on GameObject.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace kx {

class Transform : public Component {
public:
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale{1, 1, 1};

    GameObject* parentObject() const;
    Vector3 position() const;
    void SetPosition(Vector3 world);
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Copies the local values into another transform (used when a rect transform replaces this one).
    virtual void CopyTo(Transform& other) const;
};

}  // namespace kx
