/*
 * Implements the process-wide tracking wrapper and the recorder used by default. Each recorder
 * method turns its arguments into one line with the Text helpers and hands it to Add, which
 * appends it to the journal. Two locks are at work: g_lock guards which wrapper is installed, and
 * the recorder's own mutex guards its journal.
 */
#include "platform/tracking_sdk.h"

#include "platform/format.h"

namespace kx {

namespace {

std::mutex g_lock;
std::shared_ptr<TrackingSdk> g_sdk;

std::string Text(const std::string& s) { return s; }

// One overload for each alternative of SdkValue; an alternative added to the variant needs one
// here too, or std::visit may not compile or may pick a converting overload.
std::string Text(const SdkValue& v) {
    struct V {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(float f) const { return Format("{0}", f); }
        std::string operator()(double d) const { return Format("{0}", d); }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t i) const { return std::to_string(i); }
    };
    return std::visit(V{}, v);
}

std::string Text(const SdkMap& map) {
    std::string out = "{";
    // A size above 1 means that an entry already follows the brace, so a comma is due. With a =
    // true and b = none the result is {a=True, b=null}, and an empty map gives {}.
    for (const auto& [k, v] : map) out += (out.size() > 1 ? ", " : "") + k + "=" + Text(v);
    return out + "}";
}

template <class T>
std::string Text(const std::optional<T>& v) {
    // Absent and empty stay apart in the journal: no map reads null, an empty map reads {}.
    return v ? Text(*v) : "null";
}

}  // namespace

TrackingSdk& TrackingSdk::Instance() {
    std::lock_guard lock(g_lock);
    // Made on first use, and again on the first call after a null was installed; that new recorder
    // starts with an empty journal.
    if (!g_sdk) g_sdk = std::make_shared<RecordingTrackingSdk>();
    // The lock covers only the lookup. The caller uses the reference after it is released, so each
    // wrapper must do its own locking.
    return *g_sdk;
}

void TrackingSdk::Install(std::shared_ptr<TrackingSdk> sdk) {
    std::lock_guard lock(g_lock);
    // The previous wrapper may be destroyed here with g_lock held. Its destructor must not call
    // Instance() or Install(), because the mutex is not recursive.
    g_sdk = std::move(sdk);
}

void RecordingTrackingSdk::Add(std::string line) {
    std::lock_guard lock(m_mutex);
    m_journal.push_back(std::move(line));
}

std::vector<std::string> RecordingTrackingSdk::Journal() const {
    std::lock_guard lock(m_mutex);
    return m_journal;
}

void RecordingTrackingSdk::SetPrintLog(bool enable) { Add(Format("SetPrintLog({0})", enable)); }
void RecordingTrackingSdk::PreInit(const std::string& appKey) { Add("PreInit(" + appKey + ")"); }

void RecordingTrackingSdk::Init(const std::string& appKey, const std::string& channelId,
                                const std::optional<std::string>& oaid, const std::optional<std::string>& caid,
                                const std::optional<std::string>& caid2, const std::optional<SdkMap>& startupParams,
                                const std::optional<SdkMap>& installParams) {
    // The line is complete before Add takes the lock. With key k, channel c and nothing else given
    // it reads Init(k, c, null, null, null, null, null).
    Add("Init(" + appKey + ", " + channelId + ", " + Text(oaid) + ", " + Text(caid) + ", " + Text(caid2) + ", " +
        Text(startupParams) + ", " + Text(installParams) + ")");
}

void RecordingTrackingSdk::SetRegisterWithAccountID(const std::string& account, const std::optional<SdkMap>& custom) {
    Add("SetRegisterWithAccountID(" + account + ", " + Text(custom) + ")");
}

void RecordingTrackingSdk::SetLoginSuccessBusiness(const std::string& account, const std::optional<std::string>& serverId,
                                                   const std::optional<SdkMap>& custom) {
    Add("SetLoginSuccessBusiness(" + account + ", " + Text(serverId) + ", " + Text(custom) + ")");
}

void RecordingTrackingSdk::SetPayment(const std::string& transactionId, const std::string& paymentType,
                                      const std::string& currencyType, float currencyAmount, const SdkMap& custom) {
    Add("SetPayment(" + transactionId + ", " + paymentType + ", " + currencyType + ", " + Format("{0}", currencyAmount) +
        ", " + Text(custom) + ")");
}

void RecordingTrackingSdk::SetTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess,
                                          const SdkMap& custom) {
    Add("SetTrackAdShow(" + adPlatform + ", " + adId + ", " + Format("{0}", playSuccess) + ", " + Text(custom) + ")");
}

void RecordingTrackingSdk::SetTrackAdClick(const std::string& adPlatform, const std::string& adId, const SdkMap& custom) {
    Add("SetTrackAdClick(" + adPlatform + ", " + adId + ", " + Text(custom) + ")");
}

}  // namespace kx
