#include "sdk/adapters/wx_plugin_sdk.h"

#include <utility>

#include "platform/java/java_bridge.h"
#include "sdk/adapters/java_calls.h"
#include "sdk/main_thread_dispatcher.h"

using KXCore::SDK::MainThreadDispatcher;
using KXCore::SDK::Adapters::CallOn;
using KXCore::SDK::Adapters::IntArg;
using KXCore::SDK::Adapters::TextArg;
using kx::java::JavaArgs;
using kx::java::JavaRef;
using kx::java::JavaValue;

namespace WXPlugin {

class WXLoginListener final : public kx::java::JavaProxy {
public:
    explicit WXLoginListener(std::shared_ptr<IWXLoginListener> listener)
        : JavaProxy("com.quenwick.game.wxsdk.IWXLoginListener"), m_listener(std::move(listener)) {}

protected:
    JavaValue OnInvoke(const std::string& method, const JavaArgs& args) override {
        const int result = IntArg(args, 0);
        const int type = IntArg(args, 1);
        if (method == "onAuthResp") {
            if (args.size() > 2 && std::holds_alternative<JavaRef>(args[2])) {
                MainThreadDispatcher::PostTask([listener = m_listener, result, type, code = std::get<JavaRef>(args[2])] {
                    listener->onAuthResp(result, type, code);
                });
            } else {
                MainThreadDispatcher::PostTask([listener = m_listener, result, type, code = TextArg(args, 2)] {
                    listener->onAuthResp(result, type, code);
                });
            }
        } else if (method == "onPayResp") {
            MainThreadDispatcher::PostTask([listener = m_listener, result, type] { listener->onPayResp(result, type); });
        } else {
            throw kx::java::JavaException("java.lang.NoSuchMethodError", method);
        }
        return {};
    }

private:
    std::shared_ptr<IWXLoginListener> m_listener;
};

namespace {

KXCore::SDK::Adapters::KeptSdkObjects g_kept("com.quenwick.game.wxsdk.MyWXSDK");

}  // namespace

void SDK::Init(const std::string& appId, std::shared_ptr<IWXLoginListener> listener) {
    CallOn<void>(g_kept.instance(), "Init", g_kept.activity(), appId, std::make_shared<WXLoginListener>(std::move(listener)));
}

bool SDK::IsWXAppInstalled() { return CallOn<bool>(g_kept.instance(), "IsWXAppInstalled"); }

void SDK::LoginToWX(const std::string& appId, const std::string& state) {
    CallOn<void>(g_kept.instance(), "LoginToWX", appId, state);
}

void SDK::PayByWX(const std::string& appId, const std::string& mch_id, const std::string& prepayId,
                  const std::string& nonceStr, const std::string& timestamp, const std::string& sign) {
    CallOn<void>(g_kept.instance(), "PayByWX", appId, mch_id, prepayId, nonceStr, timestamp, sign);
}

bool SDK::IsRegisted() { return CallOn<bool>(g_kept.instance(), "IsRegisted"); }

void SDK::ResetForTests() { g_kept.Reset(); }

}  // namespace WXPlugin
