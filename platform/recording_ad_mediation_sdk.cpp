/*
 * Plays the part of an ad SDK without showing ads: each SDK call is written to a journal as text,
 * and listeners and handlers are kept until the controlling code triggers them. The Answer
 * functions serve the listener that has waited longest, while the Raise functions reach all
 * subscriptions. One mutex guards the shared state, but callbacks run with it released, so they
 * may call back into this object.
 */
#include "platform/recording_ad_mediation_sdk.h"

#include <utility>

namespace kx {

namespace {

const char* Bool(bool b) { return b ? "True" : "False"; }

std::string Text(const AdTextMap& map) {
    std::string out = "{";
    // A size above 1 means that something follows the opening brace, so the separator goes only
    // between pairs: {a=1, b=2}, and {} for an empty map.
    for (const auto& [k, v] : map) out += (out.size() > 1 ? ", " : "") + k + "=" + v;
    return out + "}";
}

// Removes the listener under the lock but leaves calling it to the caller, after the lock is gone.
// Since it has left the queue by then, each queued listener is answered at most once, even with
// several threads answering. Returns null when nobody waits.
template <class T>
std::shared_ptr<T> PopOldest(std::mutex& mutex, std::deque<std::shared_ptr<T>>& waiting) {
    std::lock_guard lock(mutex);
    if (waiting.empty()) return nullptr;
    auto listener = std::move(waiting.front());
    waiting.pop_front();
    return listener;
}

}  // namespace

void RecordingAdMediationSdk::Add(std::string line) {
    std::function<void(const std::string&)> observer;
    {
        std::lock_guard lock(m_mutex);
        m_journal.push_back({line, std::this_thread::get_id()});
        // Copied so that it can be called after unlocking; an observer that calls Journal() would
        // otherwise lock the same std::mutex twice.
        observer = m_observer;
    }
    if (observer) observer(line);
}

void RecordingAdMediationSdk::InitCustomMap(const AdTextMap& custom) { Add("InitCustomMap(" + Text(custom) + ")"); }
void RecordingAdMediationSdk::SetLogDebug(bool on) { Add(std::string("SetLogDebug(") + Bool(on) + ")"); }

void RecordingAdMediationSdk::InitSdk(const std::string& appId, const std::string& appKey,
                                      std::shared_ptr<AdSdkInitListener> listener) {
    // Must come before the lock, because Add takes the mutex itself. It also means that the
    // observer runs before this listener is queued, so answering from inside the observer cannot
    // reach it yet.
    Add("InitSdk(" + appId + ", " + appKey + ")");
    std::lock_guard lock(m_mutex);
    m_initListeners.push_back(std::move(listener));
}

void RecordingAdMediationSdk::GetUserLocation(std::shared_ptr<AdSdkLocationListener> listener) {
    Add("GetUserLocation()");
    std::lock_guard lock(m_mutex);
    m_locationListeners.push_back(std::move(listener));
}

int RecordingAdMediationSdk::GetGdprLevel() {
    // The level is read after the observer has run, so an observer can still set the value that
    // this very call returns.
    Add("GetGdprLevel()");
    std::lock_guard lock(m_mutex);
    return m_gdprLevel;
}

void RecordingAdMediationSdk::ShowGdprAuth() { Add("ShowGdprAuth()"); }

bool RecordingAdMediationSdk::HasAdReady(const std::string& placementId) {
    Add("HasAdReady(" + placementId + ")");
    std::lock_guard lock(m_mutex);
    // One flag serves all placements; the id only shows up in the journal.
    return m_ready;
}

void RecordingAdMediationSdk::LoadVideoAd(const std::string& placementId, const AdTextMap& extras) {
    // Loading just leaves a line. The ad becomes ready through RaiseLoaded or SetAdReady.
    Add("LoadVideoAd(" + placementId + ", " + Text(extras) + ")");
}

void RecordingAdMediationSdk::ShowAd(const std::string& placementId) {
    Add("ShowAd(" + placementId + ")");
    std::lock_guard lock(m_mutex);
    // Showing uses up the ad: HasAdReady returns false until the flag is set again. No event is
    // raised from here.
    m_ready = false;
}

void RecordingAdMediationSdk::SubscribeEvents(RewardedVideoHandlers handlers) {
    Add("SubscribeEvents()");
    std::lock_guard lock(m_mutex);
    m_subscriptions.push_back(std::move(handlers));
}

std::vector<RecordingAdMediationSdk::Call> RecordingAdMediationSdk::Journal() const {
    std::lock_guard lock(m_mutex);
    return m_journal;
}

std::vector<std::string> RecordingAdMediationSdk::TakeLines() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> lines;
    // m_taken remembers how far earlier calls got. After three lines are taken and one more is
    // recorded, the next call returns just that one, while Journal() still returns all four.
    for (; m_taken < m_journal.size(); ++m_taken) lines.push_back(m_journal[m_taken].line);
    return lines;
}

void RecordingAdMediationSdk::SetCallObserver(std::function<void(const std::string&)> observer) {
    std::lock_guard lock(m_mutex);
    // Replaces the former observer; an empty function turns observing off.
    m_observer = std::move(observer);
}

bool RecordingAdMediationSdk::AnswerInitSuccess() {
    auto listener = PopOldest(m_mutex, m_initListeners);
    if (listener) listener->OnSuccess();
    // False tells the caller that no listener was waiting and nothing was called.
    return listener != nullptr;
}

bool RecordingAdMediationSdk::AnswerInitFailure(const std::string& message) {
    auto listener = PopOldest(m_mutex, m_initListeners);
    if (listener) listener->OnFail(message);
    return listener != nullptr;
}

bool RecordingAdMediationSdk::AnswerLocation(int locationCode) {
    auto listener = PopOldest(m_mutex, m_locationListeners);
    if (listener) listener->OnUserLocation(locationCode);
    return listener != nullptr;
}

size_t RecordingAdMediationSdk::waitingInitListeners() const {
    std::lock_guard lock(m_mutex);
    return m_initListeners.size();
}

size_t RecordingAdMediationSdk::waitingLocationListeners() const {
    std::lock_guard lock(m_mutex);
    return m_locationListeners.size();
}

void RecordingAdMediationSdk::SetGdprLevel(int level) {
    std::lock_guard lock(m_mutex);
    m_gdprLevel = level;
}

void RecordingAdMediationSdk::SetAdReady(bool ready) {
    std::lock_guard lock(m_mutex);
    m_ready = ready;
}

std::vector<RewardedVideoHandlers> RecordingAdMediationSdk::Subscriptions() const {
    std::lock_guard lock(m_mutex);
    return m_subscriptions;
}

template <class Handler, class Args>
void RecordingAdMediationSdk::Raise(Handler RewardedVideoHandlers::*handler, const Args& e) {
    // Walks a copy of the subscriptions, so a handler may subscribe during the event; the new one
    // is first called at the next event. Handlers left empty are skipped.
    for (const auto& subscription : Subscriptions())
        if (const auto& h = subscription.*handler) h(e);
}

void RecordingAdMediationSdk::RaiseLoaded(const AdEventArgs& e) {
    // Set before the handlers run, so an onLoaded that asks HasAdReady already gets true.
    SetAdReady(true);
    Raise(&RewardedVideoHandlers::onLoaded, e);
}
// This and the events below only notify; they leave the ready flag as it is.
void RecordingAdMediationSdk::RaiseLoadFailed(const AdErrorEventArgs& e) { Raise(&RewardedVideoHandlers::onLoadFailed, e); }
void RecordingAdMediationSdk::RaiseVideoStart(const AdEventArgs& e) { Raise(&RewardedVideoHandlers::onVideoStart, e); }
void RecordingAdMediationSdk::RaiseVideoEnd(const AdEventArgs& e) { Raise(&RewardedVideoHandlers::onVideoEnd, e); }
void RecordingAdMediationSdk::RaiseVideoFailed(const AdErrorEventArgs& e) { Raise(&RewardedVideoHandlers::onVideoFailed, e); }
void RecordingAdMediationSdk::RaiseClick(const AdEventArgs& e) { Raise(&RewardedVideoHandlers::onClick, e); }
void RecordingAdMediationSdk::RaiseReward(const AdEventArgs& e) { Raise(&RewardedVideoHandlers::onReward, e); }
void RecordingAdMediationSdk::RaiseClose(const AdCloseEventArgs& e) { Raise(&RewardedVideoHandlers::onClose, e); }

}  // namespace kx
