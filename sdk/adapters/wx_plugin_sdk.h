// Bridge to the game's WeChat plug-in, Java class com.quenwick.game.wxsdk.MyWXSDK: keeps the
// activity and the plug-in instance for the process, calls it on the caller's thread, and brings
// its listener answers (on Java threads) to the game thread through the main-thread queue.
#pragma once

#include <memory>
#include <string>

#include "platform/java/java_value.h"

namespace WXPlugin {

// Answers of the plug-in, on the game thread.
class IWXLoginListener {
public:
    virtual ~IWXLoginListener() = default;
    virtual void onAuthResp(int result, int type, const std::string& code) = 0;
    // The plug-in handed an object where the code belongs.
    virtual void onAuthResp(int result, int type, const kx::java::JavaRef& code) = 0;
    virtual void onPayResp(int result, int type) = 0;
};

class SDK {
public:
    // Java Init (activity, appId, a new listener proxy around listener).
    static void Init(const std::string& appId, std::shared_ptr<IWXLoginListener> listener);
    static bool IsWXAppInstalled();
    static void LoginToWX(const std::string& appId, const std::string& state);
    static void PayByWX(const std::string& appId, const std::string& mch_id, const std::string& prepayId,
                        const std::string& nonceStr, const std::string& timestamp, const std::string& sign);
    static bool IsRegisted();

    // Test support, never called by runtime code: the activity and instance are read again.
    static void ResetForTests();
};

// The Java proxy of com.quenwick.game.wxsdk.IWXLoginListener: each call, on any thread, posts
// one task that calls the wrapped listener with the captured arguments.
class WXLoginListener;

}  // namespace WXPlugin
