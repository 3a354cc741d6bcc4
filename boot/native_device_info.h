// Device queries for analytics and support: uptime, user agent, local IP address, the
// telephony id, the Android id and an advertising-id placeholder. Android queries go
// through the Java bridge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/network_interfaces.h"

namespace KXCommon {

class NativeDeviceInfo {
public:
    enum class AddressType : int { IPv4 = 0, IPv6 = 1 };

    static int GetUptimeInseconds();
    static std::string GetIDFA() { return {}; }
    static bool IsIDFAAllZero(const std::string& idfa);
    static std::string GetUserAgent();
    // Empty when no wireless or Ethernet interface has an address of the family; none when
    // IPv6 is asked for and the system does not support it.
    static std::optional<std::string> GetIP(AddressType type);
    static std::string SelectIP(AddressType type, const std::vector<kx::NetworkInterfaceInfo>& interfaces);
    static std::string GetIMEI();
    static std::string GetAndroidID();

    // Whole seconds of a millisecond count, in integer arithmetic.
    static int SecondsFromMilliseconds(int64_t milliseconds);

private:
    static int64_t GetElapsedRealtime();
};

}  // namespace KXCommon
