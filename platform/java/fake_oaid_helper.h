// Fake of the makers' device-identifier plug-in, com.quenwick.oaidhelper.OAIDHelper: getInstance
// hands out a new instance each call; setCertFileName / setCertString record the certificate;
// getDeviceIds answers its listener (onIdsReceived) as the answer mode says, with the ids
// numbered per answer ("oaid-1", "vaid-1", "aaid-1", ...) unless fixed ids are set;
// getTimeConsume gives the figure of that instance's answer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/java/fake_answers.h"
#include "platform/java/java_bridge.h"

namespace kx::java {

inline constexpr const char* kOaidHelperClass = "com.quenwick.oaidhelper.OAIDHelper";
inline constexpr const char* kOaidListenerInterface = "com.quenwick.oaidhelper.OAIDHelper$DeviceIdsListener";

struct FakeOaidHelperState {
    FakeAnswers answers;
    std::mutex mutex;
    int answered = 0;  // answers handed out so far (numbers the ids)
    std::optional<std::string> fixedOaid;  // every answer gives this OAID (vaid and aaid empty)
    int64_t timeConsumePerAnswer = 1500000;  // answer n reports n times this
};

std::shared_ptr<FakeOaidHelperState> RegisterFakeOaidHelper(JavaBridge& bridge);

}  // namespace kx::java
