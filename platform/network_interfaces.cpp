/*
 * Groups the system's address records, which can name an interface several times, into one entry
 * per interface name. An entry takes the place of its interface's first record, and its kind comes
 * from the flags and from sysfs. If the query fails, the list is empty.
 */
#include "platform/network_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kx {

namespace {
NetworkInterfaceKind KindOf(const std::string& name, unsigned flags) {
    if (flags & IFF_LOOPBACK) return NetworkInterfaceKind::Loopback;
    std::error_code ec;
    const std::filesystem::path sys = "/sys/class/net/" + name;
    // Tested before the type file because wireless devices commonly report type 1 there as well.
    // With the error_code overload a failed lookup counts as absent and does not throw.
    if (std::filesystem::exists(sys / "wireless", ec)) return NetworkInterfaceKind::Wireless80211;
    std::ifstream type(sys / "type");
    int arp = 0;
    if (type >> arp && arp == 1) return NetworkInterfaceKind::Ethernet;  // ARPHRD_ETHER
    return NetworkInterfaceKind::Other;
}
}  // namespace

std::vector<NetworkInterfaceInfo> ListNetworkInterfaces() {
    std::vector<NetworkInterfaceInfo> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (auto* a = list; a; a = a->ifa_next) {
        std::string name = a->ifa_name ? a->ifa_name : "";
        // Looked up afresh for each record, since push_back can move the entries and leave an
        // older pointer dangling.
        NetworkInterfaceInfo* info = nullptr;
        for (auto& i : out)
            if (i.name == name) info = &i;
        if (!info) {
            out.push_back({name, KindOf(name, a->ifa_flags), {}});
            info = &out.back();
        }
        // Comes after the entry is added, so an interface without an address is still listed.
        if (!a->ifa_addr) continue;
        char text[INET6_ADDRSTRLEN] = {};
        if (a->ifa_addr->sa_family == AF_INET) {
            auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) info->unicastAddresses.push_back({AddressFamily::IPv4, text});
        } else if (a->ifa_addr->sa_family == AF_INET6) {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(a->ifa_addr);
            if (inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text)) info->unicastAddresses.push_back({AddressFamily::IPv6, text});
        }
    }
    freeifaddrs(list);
    return out;
}

bool OsSupportsIPv6() {
    // Opening the socket shows that the system offers the address family, not that an IPv6 address
    // or route exists.
    int fd = socket(AF_INET6, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace kx
