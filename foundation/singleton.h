// Process-wide instances created on first use. Singleton<T> is a plain object; T needs a
// public parameterless constructor and lives until the process ends. The instance sits in the
// host library's slot for T, shared by the host and every code module.
#pragma once

#include <memory>

#include "foundation/singleton_slot.h"

namespace KXCommon {

template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& slot = detail::SingletonSlot(typeid(T));
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

protected:
    Singleton() = default;
};

}  // namespace KXCommon
