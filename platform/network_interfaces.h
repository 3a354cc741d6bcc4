// The device's network interfaces in the order the system lists them, with their kind
// and unicast addresses in text form.
#pragma once

#include <string>
#include <vector>

namespace kx {

enum class NetworkInterfaceKind { Other, Ethernet, Wireless80211, Loopback };
enum class AddressFamily { IPv4, IPv6 };

struct InterfaceAddress {
    AddressFamily family;
    std::string text;
};

struct NetworkInterfaceInfo {
    std::string name;
    NetworkInterfaceKind kind = NetworkInterfaceKind::Other;
    std::vector<InterfaceAddress> unicastAddresses;
};

std::vector<NetworkInterfaceInfo> ListNetworkInterfaces();
bool OsSupportsIPv6();

}  // namespace kx
