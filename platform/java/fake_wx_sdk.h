// Fake of the game's WeChat plug-in, com.quenwick.game.wxsdk.MyWXSDK: getInstance hands out one
// instance; Init keeps the listener it is given (com.quenwick.game.wxsdk.IWXLoginListener);
// LoginToWX and PayByWX answer that listener (onAuthResp, onPayResp) as their answer modes say,
// with the results the state holds; IsWXAppInstalled and IsRegisted give the state's flags.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/java/fake_answers.h"
#include "platform/java/java_bridge.h"

namespace kx::java {

inline constexpr const char* kWxSdkClass = "com.quenwick.game.wxsdk.MyWXSDK";
inline constexpr const char* kWxLoginListenerInterface = "com.quenwick.game.wxsdk.IWXLoginListener";

struct FakeWxSdkState {
    FakeAnswers authAnswers;  // LoginToWX
    FakeAnswers payAnswers;   // PayByWX
    std::mutex mutex;
    bool installed = true;
    bool registered = true;
    int32_t authResult = 0;
    int32_t authType = 1;  // COMMAND_SENDAUTH
    std::string authCode = "wx-auth-code";
    bool authCodeIsObject = false;  // onAuthResp carries an object (android.os.Bundle) in place of the code
    int32_t payResult = 0;
    int32_t payType = 5;  // COMMAND_PAY_BY_WX
};

std::shared_ptr<FakeWxSdkState> RegisterFakeWxSdk(JavaBridge& bridge);

}  // namespace kx::java
