// Position, rotation and scale of a GameObject. Every object has exactly one; a RectTransform
// (UI) replaces the plain one. The hierarchy itself lives on GameObject; world values combine
// the local ones through the parent chain (scale, then rotation, then translation per level).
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
    Transform* parent() const;

    Quaternion localRotation() const { return Quaternion::Euler(localEulerAngles); }
    void SetLocalRotation(Quaternion rotation) { localEulerAngles = rotation.eulerAngles(); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    // The world scale, ignoring the skew that rotated parents with uneven scale would add.
    Vector3 lossyScale() const;

    // A point of this transform's local space in world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // Position, rotation and scale in the world, kept while an object changes parent.
    struct WorldPlacement {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale{1, 1, 1};
    };
    WorldPlacement worldPlacement() const { return {position(), rotation(), lossyScale()}; }
    void SetWorldPlacement(const WorldPlacement& placement);

    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Copies the local values into another transform (used when a rect transform replaces this one).
    virtual void CopyTo(Transform& other) const;
};

}  // namespace kx
