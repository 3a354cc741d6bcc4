#include "platform/java/fake_wx_sdk.h"

#include <utility>

namespace kx::java {

namespace {

// The listener of the latest Init; an answer goes to the listener current when it was asked for.
struct Plugin {
    std::mutex mutex;
    JavaRef listener;

    JavaRef Listener(const char* where) {
        std::lock_guard lock(mutex);
        if (!listener) throw JavaException("java.lang.IllegalStateException", std::string(where) + " before Init");
        return listener;
    }
};

JavaRef NewPlugin(const std::shared_ptr<FakeWxSdkState>& state) {
    auto sdk = std::make_shared<JavaInstance>(kWxSdkClass);
    auto plugin = std::make_shared<Plugin>();
    sdk->SetMethod("Init", [plugin](JavaInstance&, const JavaArgs& args) -> JavaValue {
        JavaRef listener = args.size() == 3 && std::holds_alternative<JavaRef>(args[2]) ? std::get<JavaRef>(args[2]) : nullptr;
        if (!listener) throw JavaException("java.lang.NullPointerException", "Init: no listener");
        std::lock_guard lock(plugin->mutex);
        plugin->listener = std::move(listener);
        return {};
    });
    sdk->SetMethod("IsWXAppInstalled", [state](JavaInstance&, const JavaArgs&) -> JavaValue {
        std::lock_guard lock(state->mutex);
        return state->installed;
    });
    sdk->SetMethod("IsRegisted", [state](JavaInstance&, const JavaArgs&) -> JavaValue {
        std::lock_guard lock(state->mutex);
        return state->registered;
    });
    sdk->SetMethod("LoginToWX", [state, plugin](JavaInstance&, const JavaArgs&) -> JavaValue {
        JavaRef listener = plugin->Listener("LoginToWX");
        state->authAnswers.Answer([state, listener] {
            JavaArgs answer;
            {
                std::lock_guard lock(state->mutex);
                answer = {state->authResult, state->authType, state->authCode};
                if (state->authCodeIsObject) answer[2] = std::make_shared<JavaInstance>("android.os.Bundle");
            }
            listener->Invoke("onAuthResp", answer);
        });
        return {};
    });
    sdk->SetMethod("PayByWX", [state, plugin](JavaInstance&, const JavaArgs& args) -> JavaValue {
        if (args.size() != 6) throw JavaException("java.lang.NoSuchMethodError", "PayByWX takes six texts");
        JavaRef listener = plugin->Listener("PayByWX");
        state->payAnswers.Answer([state, listener] {
            JavaArgs answer;
            {
                std::lock_guard lock(state->mutex);
                answer = {state->payResult, state->payType};
            }
            listener->Invoke("onPayResp", answer);
        });
        return {};
    });
    return sdk;
}

}  // namespace

std::shared_ptr<FakeWxSdkState> RegisterFakeWxSdk(JavaBridge& bridge) {
    auto state = std::make_shared<FakeWxSdkState>();
    JavaClassDef def;
    def.name = kWxSdkClass;
    def.staticMethods["getInstance"] = [state, sdk = NewPlugin(state)](const JavaArgs&) -> JavaValue { return sdk; };
    bridge.RegisterClass(std::move(def));
    return state;
}

}  // namespace kx::java
