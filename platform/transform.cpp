/*
 * Computes world values on demand by recursing through the parents, and turns world values back
 * into local ones for the setters. Nothing is cached, so a change to a parent shows in its
 * children at the next read.
 */
#include "platform/transform.h"

#include "platform/game_object.h"

namespace kx {

namespace {

Vector3 Scaled(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// An axis with zero scale has no inverse; it gives 0 instead of infinity.
Vector3 Divided(Vector3 a, Vector3 b) {
    return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

}  // namespace

GameObject* Transform::parentObject() const { return gameObject().parent(); }

Transform* Transform::parent() const {
    auto* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = localPosition + localRotation() * Scaled(local, localScale);
    return parent() ? parent()->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the levels from the root down, and within each level translation, then rotation, then
    // scale, the reverse of TransformPoint.
    Vector3 p = parent() ? parent()->InverseTransformPoint(world) : world;
    return Divided(localRotation().Inverse() * (p - localPosition), localScale);
}

// localPosition already lies in the parent's space, so this object's own rotation and scale play
// no part.
Vector3 Transform::position() const { return parent() ? parent()->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) {
    localPosition = parent() ? parent()->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent() ? parent()->rotation() * localRotation() : localRotation();
}

void Transform::SetRotation(Quaternion world) {
    Quaternion local = parent() ? parent()->rotation().Inverse() * world : world;
    Quaternion now = localRotation();
    float dot = local.x * now.x + local.y * now.y + local.z * now.z + local.w * now.w;
    // The absolute value counts q and -q as the same rotation. A turn of 1 degree gives about
    // 0.99996 and is written; one below about 0.16 degrees is not.
    if (std::fabs(dot) < 1 - 1e-6f) SetLocalRotation(local);  // same rotation: keep the angles as written
}

Vector3 Transform::lossyScale() const { return parent() ? Scaled(parent()->lossyScale(), localScale) : localScale; }

void Transform::SetWorldPlacement(const WorldPlacement& placement) {
    SetPosition(placement.position);
    SetRotation(placement.rotation);
    // A world scale of 1 under a parent of scale 2 becomes 0.5.
    localScale = parent() ? Divided(placement.scale, parent()->lossyScale()) : placement.scale;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

void Transform::CopyTo(Transform& other) const {
    other.localPosition = localPosition;
    other.localEulerAngles = localEulerAngles;
    other.localScale = localScale;
}

}  // namespace kx
