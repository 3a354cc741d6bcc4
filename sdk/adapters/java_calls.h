// Java bridge helpers of the adapters: the engine's current Android activity and typed calls on
// Java objects or classes the adapters keep for the process.
#pragma once

#include <string>
#include <utility>

#include "platform/java/java_bridge.h"

namespace KXCore::SDK::Adapters {

// The activity from the engine's player class; throws JavaException when there is none.
kx::java::JavaRef ReadCurrentActivity();

template <class T, class... A>
T CallOn(const kx::java::JavaRef& self, const std::string& method, A&&... args) {
    return kx::java::ValueAs<T>(
        kx::java::JavaBridge::Current().Call(self, method, kx::java::MakeArgs(std::forward<A>(args)...)));
}

template <class T, class... A>
T CallStaticOn(const std::string& cls, const std::string& method, A&&... args) {
    return kx::java::ValueAs<T>(
        kx::java::JavaBridge::Current().CallStatic(cls, method, kx::java::MakeArgs(std::forward<A>(args)...)));
}

// An SDK bridge's Java objects, read on first use and kept for the process: the engine's
// activity and the object the SDK class's static getInstance returns. Game thread only.
class KeptSdkObjects {
public:
    constexpr explicit KeptSdkObjects(const char* sdkClass) : m_sdkClass(sdkClass) {}
    const kx::java::JavaRef& activity();
    const kx::java::JavaRef& instance();
    // Test support: both are read again.
    void Reset();

private:
    const char* m_sdkClass;
    kx::java::JavaRef m_activity;
    kx::java::JavaRef m_instance;
};

// A text argument of a listener call; a Java null or a missing argument reads as empty.
std::string TextArg(const kx::java::JavaArgs& args, size_t i);
// An int argument of a listener call; a missing one reads as 0.
int IntArg(const kx::java::JavaArgs& args, size_t i);

}  // namespace KXCore::SDK::Adapters
