#include "sdk/adapters/java_calls.h"

namespace KXCore::SDK::Adapters {

kx::java::JavaRef ReadCurrentActivity() {
    return kx::java::JavaClass(kx::java::kPlayerClass).GetStatic<kx::java::JavaRef>("currentActivity");
}

const kx::java::JavaRef& KeptSdkObjects::activity() {
    if (!m_activity) m_activity = ReadCurrentActivity();
    return m_activity;
}

const kx::java::JavaRef& KeptSdkObjects::instance() {
    if (!m_instance) m_instance = CallStaticOn<kx::java::JavaRef>(m_sdkClass, "getInstance");
    return m_instance;
}

void KeptSdkObjects::Reset() {
    m_activity.reset();
    m_instance.reset();
}

std::string TextArg(const kx::java::JavaArgs& args, size_t i) {
    if (i >= args.size() || std::holds_alternative<std::monostate>(args[i])) return {};
    return kx::java::ValueAs<std::string>(args[i]);
}

int IntArg(const kx::java::JavaArgs& args, size_t i) {
    if (i >= args.size()) return 0;
    return kx::java::ValueAs<int32_t>(args[i]);
}

}  // namespace KXCore::SDK::Adapters
