// Fake Android classes for the Java bridge: the player's current activity, intents and
// URIs for store links, the package manager, android.os.SystemClock, java.lang.System,
// the phone service and the secure settings, the vibrator service and android.os.VibrationEffect. Their state is plain data a test can set.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/java/java_bridge.h"

namespace kx::java {

struct StartedIntent {
    std::string action;
    std::string data;  // the URI's text
    std::string package;
    int32_t flags = 0;
};

struct FakeAndroidState {
    std::mutex mutex;
    int64_t elapsedRealtimeMs = 0;
    std::map<std::string, std::string> systemProperties{{"http.agent", "Dalvik/2.1.0 (Linux; U; Android 13; kx-headless)"}};
    std::optional<std::string> deviceId;  // none: the phone service refuses (SecurityException)
    std::optional<std::string> androidId = std::string("a1b2c3d4e5f60718");
    std::string packageName = "com.kx.game";
    std::set<std::string> installedPackages;
    bool storeInstalled = true;  // "com.android.vending" handles market links
    std::vector<StartedIntent> startedIntents;
    bool hasVibrator = true;          // false: getSystemService("vibrator") gives null
    bool hasVibrationEffect = true;   // false: android.os.VibrationEffect is not registered (read at registration)
};

// Registers every fake class on the bridge, all sharing one state.
std::shared_ptr<FakeAndroidState> RegisterFakeAndroid(JavaBridge& bridge,
                                                      std::shared_ptr<FakeAndroidState> state = nullptr);

}  // namespace kx::java
