// Where the singleton templates keep their instances: one slot per type, defined in the host
// library, so the host and every code module that instantiates a template share one instance.
#pragma once

#include <memory>
#include <typeindex>

#include "platform/ref.h"

namespace kx {
class Component;
}

namespace KXCommon::detail {

// The slot of Singleton<T> for T; empty until the first read creates the instance.
std::shared_ptr<void>& SingletonSlot(std::type_index type);
// The slot of SceneSingleton<T> for T: the component in use, if it still exists.
kx::Ref<kx::Component>& SceneSingletonSlot(std::type_index type);

}  // namespace KXCommon::detail
