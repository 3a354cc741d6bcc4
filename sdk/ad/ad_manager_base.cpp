/*
 * Carries a reward request from its announcement to its answer and raises the events around it.
 * ShowRewardAd announces the request, reads the skip card, lets ShowRewardAdNext store the
 * callback, then runs the serving function a subclass installed for that path. The answer travels
 * back through AnswerRequest, called on cancelling, on skipping, by a subclass, or when a newer
 * request finds the old one open. The events are static and shared by all managers, while the
 * request state belongs to one manager.
 */
#include "sdk/ad/ad_manager_base.h"

#include <utility>

#include "platform/log.h"

namespace KXCore::SDK::Ad {

template <class... A>
using EventPtr = AdManagerBase::EventPtr<A...>;

template <class... A>
EventPtr<A...> NewEvent() {
    return std::make_shared<kx::Event<A...>>();
}

// The order of static initialisation between source files is unspecified, so a static initialiser
// elsewhere cannot count on these pointers being set.
EventPtr<> AdManagerBase::OnShowRewardAdEvent = NewEvent<>();
EventPtr<AdPoint> AdManagerBase::OnShowRewardAdNextEvent = NewEvent<AdPoint>();
EventPtr<> AdManagerBase::OnSkipRewardAdEvent = NewEvent<>();
EventPtr<AdPoint, std::string, std::string> AdManagerBase::OnRewardAdShowEvent = NewEvent<AdPoint, std::string, std::string>();
EventPtr<std::string, std::string> AdManagerBase::OnRewardAdClickEvent = NewEvent<std::string, std::string>();
EventPtr<> AdManagerBase::OnRewardAdCloseEvent = NewEvent<>();
EventPtr<> AdManagerBase::OnDummyAdShowRewardAdEvent = NewEvent<>();
EventPtr<int, std::function<void()>> AdManagerBase::ShowLoadingEvent = NewEvent<int, std::function<void()>>();
EventPtr<> AdManagerBase::HideLoadingEvent = NewEvent<>();
EventPtr<std::string> AdManagerBase::ShowTipsTextEvent = NewEvent<std::string>();
EventPtr<> AdManagerBase::OnPlayRewardAdEvent = NewEvent<>();
EventPtr<AdPoint, std::string, std::string> AdManagerBase::OnRewardAdErrorEvent = NewEvent<AdPoint, std::string, std::string>();
EventPtr<AdPoint, bool> AdManagerBase::OnHandleRewardEvent = NewEvent<AdPoint, bool>();
EventPtr<PaidValue> AdManagerBase::OnSendPaidEvent = NewEvent<PaidValue>();

// Swaps the pointers rather than clearing listeners, so an event that a test nulled or replaced
// works again as well. An event added above needs a line here, or its listeners survive into the
// next test.
void AdManagerBase::ResetEventsForTests() {
    OnShowRewardAdEvent = NewEvent<>();
    OnShowRewardAdNextEvent = NewEvent<AdPoint>();
    OnSkipRewardAdEvent = NewEvent<>();
    OnRewardAdShowEvent = NewEvent<AdPoint, std::string, std::string>();
    OnRewardAdClickEvent = NewEvent<std::string, std::string>();
    OnRewardAdCloseEvent = NewEvent<>();
    OnDummyAdShowRewardAdEvent = NewEvent<>();
    ShowLoadingEvent = NewEvent<int, std::function<void()>>();
    HideLoadingEvent = NewEvent<>();
    ShowTipsTextEvent = NewEvent<std::string>();
    OnPlayRewardAdEvent = NewEvent<>();
    OnRewardAdErrorEvent = NewEvent<AdPoint, std::string, std::string>();
    OnHandleRewardEvent = NewEvent<AdPoint, bool>();
    OnSendPaidEvent = NewEvent<PaidValue>();
}

// An exception_ptr gives no direct access to what it holds, so it is rethrown and caught by type;
// a thrown int, for instance, keeps the preset text.
void AdManagerBase::LogListenerFailure(const char* event, std::exception_ptr failure) {
    std::string what = "an unknown exception";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    kx::Log::Error(std::string("Exception in a listener of ") + event + ": " + what);
}

void AdManagerBase::Init(bool hasSkipAdCard, const std::string&, int) { isSkip = hasSkipAdCard; }

void AdManagerBase::SetSkipAdCard(bool skip) { isSkip = skip; }

void AdManagerBase::ShowRewardAd(AdPoint point, std::function<void(bool)> onCompleteCallback) {
    Raise(OnShowRewardAdEvent, "OnShowRewardAdEvent");
    const bool skip = isSkip;  // decides below, whatever the listeners change
    ShowRewardAdNext(point, std::move(onCompleteCallback));
    // Copies: serving may start a new request that replaces these.
    if (skip) {
        // An empty function is passed over: the request then stays recorded and open until
        // something answers it.
        if (auto serve = SkipCallback) serve();
    } else {
        if (auto serve = showRewardCallbackNext) serve();
    }
}

void AdManagerBase::ShowRewardAdNext(AdPoint point, std::function<void(bool)> callback) {
    // An earlier request still open would otherwise wait forever: it is answered false, once.
    if (IsRequestOpen()) AnswerRequest(false);
    // Each request gets a flag of its own, so a copy of an older callback called late marks its
    // own request and not the current one.
    auto answered = std::make_shared<bool>(false);
    m_answered = answered;
    if (callback) {
        // The flag is set before the callback runs, because the callback may start the next
        // request, which would otherwise find this one open and answer it again.
        showRewardCallback = [answered, callback = std::move(callback)](bool granted) {
            *answered = true;
            callback(granted);
        };
    } else {
        // Nothing can set the flag of a request without a callback, so it counts as open until
        // replaced, but AnswerRequest then has nothing to call.
        showRewardCallback = nullptr;
    }
    curPoint = point;
    Raise(OnShowRewardAdNextEvent, "OnShowRewardAdNextEvent", point);
    isCanceled = false;
}

// Does not look at the answered flag: a second call reaches the same callback again, so a caller
// that must answer once checks IsRequestOpen first.
void AdManagerBase::AnswerRequest(bool granted) {
    // A copy: the callback may start the next request, which replaces the stored one.
    if (auto callback = showRewardCallback) callback(granted);
}

void AdManagerBase::CancelRewardAd() {
    if (!showRewardCallback) return;
    AnswerRequest(false);
    isCanceled = true;
}

void AdManagerBase::SkipRewardAd() {
    if (!showRewardCallback) return;
    AnswerRequest(true);
    Raise(OnSkipRewardAdEvent, "OnSkipRewardAdEvent");
}

void AdManagerBase::OnRewardAdShow(const std::string& ad_platform, const std::string& placementId) {
    // The hook is not told the placement; it comes from curPoint, which ShowRewardAdNext set for
    // the latest request.
    Raise(OnRewardAdShowEvent, "OnRewardAdShowEvent", curPoint, ad_platform, placementId);
}

void AdManagerBase::OnRewardAdClick(const std::string& ad_platform, const std::string& placementId) {
    Raise(OnRewardAdClickEvent, "OnRewardAdClickEvent", ad_platform, placementId);
}

void AdManagerBase::OnRewardAdClose() { Raise(OnRewardAdCloseEvent, "OnRewardAdCloseEvent"); }

}  // namespace KXCore::SDK::Ad
