#include "sdk/adapters/oaid.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/java/java_bridge.h"
#include "platform/log.h"
#include "sdk/adapters/java_calls.h"
#include "sdk/main_thread_dispatcher.h"

using kx::java::JavaArgs;
using kx::java::JavaClass;
using kx::java::JavaObject;
using kx::java::JavaValue;

namespace {

constexpr const char* kHelperClass = "com.quenwick.oaidhelper.OAIDHelper";
constexpr const char* kListenerInterface = "com.quenwick.oaidhelper.OAIDHelper$DeviceIdsListener";

struct Ids {
    std::string oaid, vaid, aaid;
};

struct Waiting {
    int id;
    OAID::Callback callback;
};

struct OaidState {
    std::mutex lock;  // the cache, timeConsume and the waiting callbacks change as one
    std::optional<Ids> cache;
    int64_t timeConsume = 0;
    std::vector<Waiting> waiting;
    int nextId = 1;
    kx::java::JavaRef activity;  // game thread; read once and kept
};

OaidState& State() {
    static OaidState state;
    return state;
}

bool TakeWaiting(int id) {
    auto& s = State();
    std::lock_guard lock(s.lock);
    auto it = std::find_if(s.waiting.begin(), s.waiting.end(), [id](const Waiting& w) { return w.id == id; });
    if (it == s.waiting.end()) return false;
    s.waiting.erase(it);
    return true;
}

}  // namespace

// One per request that reached the plug-in; keeps its own plug-in instance.
class OAID::DeviceIdsListener final : public kx::java::JavaProxy {
public:
    explicit DeviceIdsListener(std::shared_ptr<JavaObject> helper)
        : JavaProxy(kListenerInterface), m_helper(std::move(helper)) {}

protected:
    JavaValue OnInvoke(const std::string& method, const JavaArgs& args) override {
        if (method != "onIdsReceived") throw kx::java::JavaException("java.lang.NoSuchMethodError", method);
        using KXCore::SDK::Adapters::TextArg;
        Ids ids{TextArg(args, 0), TextArg(args, 1), TextArg(args, 2)};
        std::optional<int64_t> consumed = TimeConsumed();
        std::vector<Waiting> answered;
        {
            auto& s = State();
            std::lock_guard lock(s.lock);
            if (consumed) s.timeConsume = static_cast<int64_t>(static_cast<float>(*consumed) * 0.000001f);
            s.cache = ids;
            answered.swap(s.waiting);
        }
        if (!answered.empty())
            KXCore::SDK::MainThreadDispatcher::PostTask([answered = std::move(answered), ids] {
                for (const auto& w : answered) w.callback(ids.oaid, ids.vaid, ids.aaid);
            });
        return {};
    }

private:
    // This answer's figure from this listener's own plug-in instance, which is then released.
    std::optional<int64_t> TimeConsumed() {
        std::lock_guard lock(m_mutex);
        if (!m_helper) return std::nullopt;
        std::optional<int64_t> consumed;
        try {
            consumed = m_helper->Call<int64_t>("getTimeConsume");
        } catch (const std::exception& e) {
            kx::Log::Warning(std::string("OAID getTimeConsume failed: ") + e.what());
        }
        m_helper->Dispose();
        m_helper.reset();
        return consumed;
    }

    std::mutex m_mutex;
    std::shared_ptr<JavaObject> m_helper;
};

namespace {

template <class SetCertificate>
void Request(OAID::Callback callback, SetCertificate setCertificate) {
    auto& s = State();
    std::optional<Ids> cached;
    int id = 0;
    {
        std::lock_guard lock(s.lock);
        if (s.cache && !s.cache->oaid.empty()) {
            cached = s.cache;
        } else if (callback) {
            id = s.nextId++;
            s.waiting.push_back({id, callback});
        }
    }
    if (cached) {
        if (callback) callback(cached->oaid, cached->vaid, cached->aaid);
        return;
    }
    try {
        if (!s.activity) s.activity = KXCore::SDK::Adapters::ReadCurrentActivity();
        auto helper =
            std::make_shared<JavaObject>(JavaClass(kHelperClass).CallStatic<JavaObject>("getInstance"));
        setCertificate(*helper, s.activity);
        auto listener = std::make_shared<OAID::DeviceIdsListener>(helper);
        helper->Call<void>("getDeviceIds", s.activity, listener);
    } catch (const std::exception&) {
        kx::Log::Error("Failed to get OAID, please check android plugins.");
        if (callback && TakeWaiting(id)) callback("", "", "");
    }
}

}  // namespace

void OAID::GetDeviceIds(const std::string& certFileName, Callback callback) {
    Request(std::move(callback), [&](JavaObject& helper, const kx::java::JavaRef& activity) {
        helper.Call<void>("setCertFileName", activity, certFileName);
    });
}

void OAID::GetDeviceIdsByCertStr(const std::string& certStr, Callback callback) {
    Request(std::move(callback), [&](JavaObject& helper, const kx::java::JavaRef&) { helper.Call<void>("setCertString", certStr); });
}

int64_t OAID::timeConsume() {
    auto& s = State();
    std::lock_guard lock(s.lock);
    return s.timeConsume;
}

void OAID::ResetForTests() {
    auto& s = State();
    std::lock_guard lock(s.lock);
    s.cache.reset();
    s.timeConsume = 0;
    s.waiting.clear();
    s.activity.reset();
}
