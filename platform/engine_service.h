// A per-engine service: a component on a hidden object kept across scenes, made on first use
// in the current engine and made again when its object is gone. The caller's .cpp holds the
// slot, so a loaded module never compiles a copy of the state.
#pragma once

#include <memory>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace kx {

struct EngineServiceSlot {
    Engine* engine = nullptr;
    std::weak_ptr<Component> component;
};

template <class T>
T& GetEngineService(EngineServiceSlot& slot, const char* objectName) {
    Engine& engine = Engine::Current();
    if (slot.engine == &engine)
        if (auto c = slot.component.lock(); c && !c->IsDestroyed()) return static_cast<T&>(*c);
    auto go = GameObject::Create(objectName);
    go->DontDestroyOnLoad();
    auto c = go->AddComponent<T>();
    slot = {&engine, c.lock()};
    return *c;
}

}  // namespace kx
