// Fakes of the Java SDK classes that the attribution and tracking adapters call:
// com.douyin.recover.DouYinRecover (Init and Login answer their listeners as the answer mode
// says), com.douyin.recover.DouYinAppLog, com.qq.gdt.action.GDTAction and ActionUtils, and
// org.json.JSONObject. Every call is journaled by the bridge; the state says what they answer.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/java/fake_answers.h"
#include "platform/java/java_bridge.h"

namespace kx::java {

struct FakeTrackingSdkState {
    FakeAnswers initAnswers;   // DouYinRecover.Init
    FakeAnswers loginAnswers;  // DouYinRecover.Login
    std::mutex mutex;
    bool initSucceeds = true;
    int32_t initErrorCode = 40001;
    std::string initErrorMsg = "init refused";
    int32_t authErrorCode = 0;
    std::string authCode = "auth-code";
    bool reportAnswer = true;                 // what the OnReport* calls return
    std::optional<std::string> clickId;       // GDTAction.getClickID; none: Java null
    bool clickIdFails = false;                // getClickID throws
    std::string lastEventJson;                // the JSONObject of the last DouYinAppLog.onEvent, as JSON text
};

std::shared_ptr<FakeTrackingSdkState> RegisterFakeTrackingSdks(JavaBridge& bridge);

}  // namespace kx::java
