#include "platform/java/fake_oaid_helper.h"

#include <string>

namespace kx::java {

namespace {

JavaRef NewHelper(const std::shared_ptr<FakeOaidHelperState>& state) {
    auto helper = std::make_shared<JavaInstance>(kOaidHelperClass);
    helper->SetField("timeConsume", int64_t(0));
    auto record = [](const char* field) {
        return [field](JavaInstance& self, const JavaArgs& args) -> JavaValue {
            self.SetField(field, args.empty() ? JavaValue{} : args.back());
            return {};
        };
    };
    helper->SetMethod("setCertFileName", record("certFileName"));
    helper->SetMethod("setCertString", record("certString"));
    helper->SetMethod("getTimeConsume", [](JavaInstance& self, const JavaArgs&) { return self.GetField("timeConsume"); });
    std::weak_ptr<JavaInstance> weakSelf = helper;
    helper->SetMethod("getDeviceIds", [state, weakSelf](JavaInstance&, const JavaArgs& args) -> JavaValue {
        auto listener = args.size() > 1 ? ValueAs<JavaRef>(args[1]) : nullptr;
        if (!listener) throw JavaException("java.lang.NullPointerException", "getDeviceIds: no listener");
        state->answers.Answer([state, weakSelf, listener] {
            std::string oaid, vaid, aaid;
            int64_t consumed;
            {
                std::lock_guard lock(state->mutex);
                int n = ++state->answered;
                if (state->fixedOaid) {
                    oaid = *state->fixedOaid;
                } else {
                    oaid = "oaid-" + std::to_string(n);
                    vaid = "vaid-" + std::to_string(n);
                    aaid = "aaid-" + std::to_string(n);
                }
                consumed = state->timeConsumePerAnswer * n;
            }
            if (auto self = weakSelf.lock()) self->SetField("timeConsume", consumed);
            listener->Invoke("onIdsReceived", {oaid, vaid, aaid});
        });
        return {};
    });
    return helper;
}

}  // namespace

std::shared_ptr<FakeOaidHelperState> RegisterFakeOaidHelper(JavaBridge& bridge) {
    auto state = std::make_shared<FakeOaidHelperState>();
    JavaClassDef def;
    def.name = kOaidHelperClass;
    def.staticMethods["getInstance"] = [state](const JavaArgs&) -> JavaValue { return NewHelper(state); };
    bridge.RegisterClass(std::move(def));
    return state;
}

}  // namespace kx::java
