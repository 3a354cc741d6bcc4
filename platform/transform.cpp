#include "platform/transform.h"

#include "platform/game_object.h"

namespace kx {

GameObject* Transform::parentObject() const { return gameObject().parent(); }

Vector3 Transform::position() const {
    Vector3 p = localPosition;
    for (auto* o = gameObject().parent(); o; o = o->parent()) {
        auto& t = o->transform();
        p = Vector3{p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z} + t.localPosition;
    }
    return p;
}

void Transform::SetPosition(Vector3 world) {
    Vector3 parentPos{};
    Vector3 scale{1, 1, 1};
    if (auto* p = gameObject().parent()) {
        parentPos = p->transform().position();
        for (auto* o = p; o; o = o->parent()) {
            auto& s = o->transform().localScale;
            scale = {scale.x * s.x, scale.y * s.y, scale.z * s.z};
        }
    }
    auto d = world - parentPos;
    localPosition = {scale.x ? d.x / scale.x : 0, scale.y ? d.y / scale.y : 0, scale.z ? d.z / scale.z : 0};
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
