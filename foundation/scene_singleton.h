// A component of which the process holds one: found among the active components of the scene,
// or created on a new object named "[TypeName]" on first use and whenever it is absent. The
// instance in use sits in the host library's slot for T, shared by the host and every module.
#pragma once

#include "foundation/singleton_slot.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/type_name.h"

namespace KXCommon {

template <class T>
class SceneSingleton : public kx::Component {
public:
    static T& Instance() {
        auto& inst = detail::SceneSingletonSlot(typeid(T));
        if (!inst) inst = kx::Engine::Current().FindFirstObjectOfType<T>();
        if (!inst) {
            auto go = kx::GameObject::Create("[" + kx::ShortTypeName(typeid(T)) + "]");
            inst = go->template AddComponent<T>();
        }
        return static_cast<T&>(*inst);
    }
    // True when an instance exists now; never creates one.
    static bool Exists() { return static_cast<bool>(detail::SceneSingletonSlot(typeid(T))); }
};

}  // namespace KXCommon
