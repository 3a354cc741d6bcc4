// A component of which the process holds one: found among the active components of the scene,
// or created on a new object named "[TypeName]" on first use and whenever it is absent.
#pragma once

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/type_name.h"

namespace KXCommon {

template <class T>
class SceneSingleton : public kx::Component {
public:
    static T& Instance() {
        auto& inst = instance();
        if (!inst) inst = kx::Engine::Current().FindFirstObjectOfType<T>();
        if (!inst) {
            auto go = kx::GameObject::Create("[" + kx::ShortTypeName(typeid(T)) + "]");
            inst = go->template AddComponent<T>();
        }
        return *inst;
    }
    // True when an instance exists now; never creates one.
    static bool Exists() { return static_cast<bool>(instance()); }

private:
    static kx::Ref<T>& instance() {
        static kx::Ref<T> value;
        return value;
    }
};

}  // namespace KXCommon
