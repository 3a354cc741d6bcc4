#include "boot/native_device_info.h"

#include <gtest/gtest.h>

#include "platform/java/fake_android.h"
#include "platform/log.h"

namespace KXCommon {
namespace {

using kx::java::FakeAndroidState;
using kx::java::JavaBridge;

class NativeDeviceInfoTest : public ::testing::Test {
protected:
    JavaBridge bridge;
    std::shared_ptr<FakeAndroidState> device = kx::java::RegisterFakeAndroid(bridge);
};

TEST_F(NativeDeviceInfoTest, UptimeIsExactWholeSeconds) {
    struct Case { int64_t ms; int seconds; };
    const Case cases[] = {
        {90061000, 90061},
        {999, 0},
        {8553599999, 8553599},  // about 99 days: a float would round this up
        {16777217000, 16777217},
    };
    for (const auto& c : cases) {
        device->elapsedRealtimeMs = c.ms;
        EXPECT_EQ(NativeDeviceInfo::GetUptimeInseconds(), c.seconds) << c.ms;
    }
}

TEST_F(NativeDeviceInfoTest, UserAgentAndIdentifiers) {
    EXPECT_EQ(NativeDeviceInfo::GetUserAgent(), device->systemProperties["http.agent"]);
    device->deviceId = "860000000000001";
    EXPECT_EQ(NativeDeviceInfo::GetIMEI(), "860000000000001");
    EXPECT_EQ(NativeDeviceInfo::GetAndroidID(), "a1b2c3d4e5f60718");
    EXPECT_EQ(bridge.liveHandles(), 0);
}

TEST_F(NativeDeviceInfoTest, RefusedIdentifiersLogAndGiveEmpty) {
    kx::LogCapture log;
    device->deviceId.reset();
    device->androidId.reset();
    EXPECT_EQ(NativeDeviceInfo::GetIMEI(), "");
    EXPECT_EQ(NativeDeviceInfo::GetAndroidID(), "");
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "An error occurred while getting the IMEI: "));
    EXPECT_TRUE(log.Contains(kx::LogLevel::Info, "An error occurred while getting the AndroidID: "));
    EXPECT_EQ(bridge.liveHandles(), 0);
}

TEST(NativeDeviceInfoNoBridge, QueriesWithoutJava) {
    EXPECT_EQ(NativeDeviceInfo::GetIMEI(), "");
    EXPECT_THROW(NativeDeviceInfo::GetUptimeInseconds(), kx::java::JavaException);
}

TEST(NativeDeviceInfoIdfa, AllZeroChecks) {
    EXPECT_TRUE(NativeDeviceInfo::IsIDFAAllZero("00000000-0000-0000-0000-000000000000"));
    EXPECT_TRUE(NativeDeviceInfo::IsIDFAAllZero(NativeDeviceInfo::GetIDFA()));
    EXPECT_FALSE(NativeDeviceInfo::IsIDFAAllZero("00000000-0000-0000-0000-000000000009"));
    EXPECT_FALSE(NativeDeviceInfo::IsIDFAAllZero("a1"));
}

TEST(NativeDeviceInfoIp, LastMatchingInterfaceWins) {
    using kx::AddressFamily;
    using kx::NetworkInterfaceKind;
    std::vector<kx::NetworkInterfaceInfo> list = {
        {"lo", NetworkInterfaceKind::Loopback, {{AddressFamily::IPv4, "127.0.0.1"}}},
        {"wlan0", NetworkInterfaceKind::Wireless80211, {{AddressFamily::IPv6, "fe80::1"}, {AddressFamily::IPv4, "192.168.1.5"}}},
        {"eth0", NetworkInterfaceKind::Ethernet, {{AddressFamily::IPv4, "10.0.0.7"}, {AddressFamily::IPv4, "10.0.0.8"}}},
        {"tun0", NetworkInterfaceKind::Other, {{AddressFamily::IPv4, "172.16.0.1"}}},
    };
    EXPECT_EQ(NativeDeviceInfo::SelectIP(NativeDeviceInfo::AddressType::IPv4, list), "10.0.0.7");
    EXPECT_EQ(NativeDeviceInfo::SelectIP(NativeDeviceInfo::AddressType::IPv6, list), "fe80::1");
    EXPECT_EQ(NativeDeviceInfo::SelectIP(NativeDeviceInfo::AddressType::IPv4, {list[0], list[3]}), "");
}

}  // namespace
}  // namespace KXCommon
