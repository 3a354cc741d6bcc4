#include "platform/java/fake_tracking_sdks.h"

#include <utility>
#include <vector>

#include "platform/json.h"

namespace kx::java {

namespace {

// org.json.JSONObject: put(key, value) keeps insertion order; toString gives the JSON text.
class FakeJsonObject final : public JavaInstance {
public:
    FakeJsonObject() : JavaInstance("org.json.JSONObject") {}
    JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
        std::lock_guard lock(m_mutex);
        if (method == "put") {
            if (args.size() != 2 || !std::holds_alternative<std::string>(args[0]))
                throw JavaException("org.json.JSONException", "put needs a name and a value");
            m_json[std::get<std::string>(args[0])] = ToJson(args[1]);
            return {};
        }
        if (method == "toString") return m_json.dump();
        throw JavaException("java.lang.NoSuchMethodError", "JSONObject." + method);
    }
    std::string Text() const {
        std::lock_guard lock(m_mutex);
        return m_json.dump();
    }

private:
    static Json::Value ToJson(const JavaValue& v) {
        return std::visit(
            [](const auto& x) -> Json::Value {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) return nullptr;
                else if constexpr (std::is_same_v<T, JavaRef>) return x ? Json::Value(x->className()) : Json::Value();
                else return Json::Value(x);
            },
            v);
    }
    mutable std::mutex m_mutex;
    Json::Value m_json = Json::Value::object();
};

const JavaRef& Listener(const JavaArgs& args, const char* where) {
    if (args.size() < 2 || !std::holds_alternative<JavaRef>(args[1]) || !std::get<JavaRef>(args[1]))
        throw JavaException("java.lang.NullPointerException", std::string(where) + ": no listener");
    return std::get<JavaRef>(args[1]);
}

JavaValue Nothing(JavaInstance&, const JavaArgs&) { return {}; }

JavaRef NewRecover(const std::shared_ptr<FakeTrackingSdkState>& state) {
    auto sdk = std::make_shared<JavaInstance>("com.douyin.recover.DouYinRecover");
    sdk->SetMethod("Init", [state](JavaInstance&, const JavaArgs& args) -> JavaValue {
        JavaRef listener = Listener(args, "Init");
        state->initAnswers.Answer([state, listener] {
            bool ok;
            int32_t code;
            std::string msg;
            {
                std::lock_guard lock(state->mutex);
                ok = state->initSucceeds;
                code = state->initErrorCode;
                msg = state->initErrorMsg;
            }
            if (ok)
                listener->Invoke("onSuccess", {});
            else
                listener->Invoke("onFailed", {code, msg});
        });
        return {};
    });
    sdk->SetMethod("Login", [state](JavaInstance&, const JavaArgs& args) -> JavaValue {
        JavaRef listener = Listener(args, "Login");
        state->loginAnswers.Answer([state, listener] {
            int32_t code;
            std::string auth;
            {
                std::lock_guard lock(state->mutex);
                code = state->authErrorCode;
                auth = state->authCode;
            }
            listener->Invoke("onResponse", {code, auth});
        });
        return {};
    });
    for (const char* report : {"OnReportGameActive", "OnReportUserRegister", "OnReportUserLogin", "OnReportPay"})
        sdk->SetMethod(report, [state](JavaInstance&, const JavaArgs&) -> JavaValue {
            std::lock_guard lock(state->mutex);
            return state->reportAnswer;
        });
    return sdk;
}

JavaRef NewAppLog(const std::shared_ptr<FakeTrackingSdkState>& state) {
    auto sdk = std::make_shared<JavaInstance>("com.douyin.recover.DouYinAppLog");
    for (const char* m : {"InitAppLog", "setUserUniqueID", "EventRegister", "EventPurchase"}) sdk->SetMethod(m, Nothing);
    sdk->SetMethod("onEvent", [state](JavaInstance&, const JavaArgs& args) -> JavaValue {
        auto json = args.size() > 1 ? std::dynamic_pointer_cast<FakeJsonObject>(ValueAs<JavaRef>(args[1])) : nullptr;
        std::lock_guard lock(state->mutex);
        state->lastEventJson = json ? json->Text() : "null";
        return {};
    });
    return sdk;
}

}  // namespace

std::shared_ptr<FakeTrackingSdkState> RegisterFakeTrackingSdks(JavaBridge& bridge) {
    auto state = std::make_shared<FakeTrackingSdkState>();
    auto recover = NewRecover(state);
    auto appLog = NewAppLog(state);
    bridge.RegisterClass({"com.douyin.recover.DouYinRecover",
                          {{"getInstance", [recover](const JavaArgs&) -> JavaValue { return recover; }}},
                          {},
                          nullptr});
    bridge.RegisterClass({"com.douyin.recover.DouYinAppLog",
                          {{"getInstance", [appLog](const JavaArgs&) -> JavaValue { return appLog; }}},
                          {},
                          nullptr});
    bridge.RegisterClass({"org.json.JSONObject", {}, {}, [](const JavaArgs&) -> JavaRef {
                              return std::make_shared<FakeJsonObject>();
                          }});

    JavaClassDef gdt;
    gdt.name = "com.qq.gdt.action.GDTAction";
    auto none = [](const JavaArgs&) -> JavaValue { return {}; };
    for (const char* m : {"init", "start", "logAction", "setUserUniqueId", "setAnidEnable"}) gdt.staticMethods[m] = none;
    gdt.staticMethods["getClickID"] = [state](const JavaArgs&) -> JavaValue {
        std::lock_guard lock(state->mutex);
        if (state->clickIdFails) throw JavaException("java.lang.IllegalStateException", "no click id service");
        if (!state->clickId) return {};
        return *state->clickId;
    };
    bridge.RegisterClass(std::move(gdt));
    JavaClassDef utils;
    utils.name = "com.qq.gdt.action.ActionUtils";
    for (const char* m : {"onRegister", "onLogin", "onPurchase"}) utils.staticMethods[m] = none;
    bridge.RegisterClass(std::move(utils));
    return state;
}

}  // namespace kx::java
