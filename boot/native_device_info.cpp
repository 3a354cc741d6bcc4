#include "boot/native_device_info.h"

#include <limits>

#include "platform/java/java_bridge.h"
#include "platform/log.h"

namespace KXCommon {

using kx::java::JavaClass;
using kx::java::JavaObject;

int64_t NativeDeviceInfo::GetElapsedRealtime() {
    return JavaClass("android.os.SystemClock").CallStatic<int64_t>("elapsedRealtime");
}

int NativeDeviceInfo::SecondsFromMilliseconds(int64_t milliseconds) {
    int64_t seconds = milliseconds / 1000;
    if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

int NativeDeviceInfo::GetUptimeInseconds() { return SecondsFromMilliseconds(GetElapsedRealtime()); }

bool NativeDeviceInfo::IsIDFAAllZero(const std::string& idfa) {
    for (char c : idfa)
        if (c >= '1' && c <= '9') return false;
    return true;
}

std::string NativeDeviceInfo::GetUserAgent() {
    auto system = JavaClass("java.lang.System");
    return system.CallStatic<std::string>("getProperty", "http.agent");
}

std::string NativeDeviceInfo::SelectIP(AddressType type, const std::vector<kx::NetworkInterfaceInfo>& interfaces) {
    const auto family = type == AddressType::IPv4 ? kx::AddressFamily::IPv4 : kx::AddressFamily::IPv6;
    std::string result;
    for (const auto& i : interfaces) {
        if (i.kind != kx::NetworkInterfaceKind::Wireless80211 && i.kind != kx::NetworkInterfaceKind::Ethernet) continue;
        for (const auto& a : i.unicastAddresses)
            if (a.family == family) {
                result = a.text;
                break;
            }
    }
    return result;
}

std::optional<std::string> NativeDeviceInfo::GetIP(AddressType type) {
    if (type == AddressType::IPv6 && !kx::OsSupportsIPv6()) return std::nullopt;
    return SelectIP(type, kx::ListNetworkInterfaces());
}

std::string NativeDeviceInfo::GetIMEI() {
    try {
        auto activity = JavaClass(kx::java::kPlayerClass).GetStatic<JavaObject>("currentActivity");
        auto phone = activity.Call<JavaObject>("getSystemService", "phone");
        return phone.Call<std::string>("getDeviceId");
    } catch (const std::exception& e) {
        kx::Log::Info(std::string("An error occurred while getting the IMEI: ") + e.what());
        return {};
    }
}

std::string NativeDeviceInfo::GetAndroidID() {
    try {
        auto activity = JavaClass(kx::java::kPlayerClass).GetStatic<JavaObject>("currentActivity");
        auto resolver = activity.Call<JavaObject>("getContentResolver");
        return JavaClass("android.provider.Settings$Secure").CallStatic<std::string>("getString", resolver.ref(), "android_id");
    } catch (const std::exception& e) {
        kx::Log::Info(std::string("An error occurred while getting the AndroidID: ") + e.what());
        return {};
    }
}

}  // namespace KXCommon
