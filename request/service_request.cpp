/*
 * Carries each request from queue to callback. AddSending enters a requester in two tables under
 * its send id, FetchDataAsync builds, sends and polls the web request and hands the outcome to the
 * requester, and Update later picks up one that has responded and finishes it. The routine itself
 * does not run that finishing step, so callbacks wait for a frame update. The tables are shared,
 * unlocked state and rely on single-threaded use.
 */
#include "request/service_request.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "request/personal_fields.h"
#include "request/zip_compresser.h"

namespace KXCommon {

bool ServiceRequest::debugOn = false;
int ServiceRequest::defaultTimeout = 15;
std::function<std::string()> ServiceRequest::defaultUrlFunc;
std::shared_ptr<IRequestSigner> ServiceRequest::defaultSigner;
std::shared_ptr<IRequestDataCompressor> ServiceRequest::defaultCompressor;
ServiceRequest::ResponseTimeAction ServiceRequest::trackResponseTimeAction;
std::string ServiceRequest::defaultAesKey;
std::string ServiceRequest::defaultAesIV;
int ServiceRequest::currSendId = 0;
float ServiceRequest::Sec1 = 1000;
float ServiceRequest::Sec3 = 3000;

// Keeps the object through scene changes, so that its tables and the requests in them survive a
// load.
void ServiceRequest::Awake() { gameObject().DontDestroyOnLoad(); }

void ServiceRequest::Update() {
    // A shared copy keeps the requester alive after its table entry is erased; the loop also ends
    // before anything is called, so callbacks may add or remove requests without breaking the
    // iteration.
    std::shared_ptr<ServiceRequesterBase> finished;
    // The map is ordered by send id, so of several finished requests the one with the lowest id
    // goes first and the others wait for later frames.
    for (const auto& [id, requester] : requesterDic) {
        if (requester->responded) {
            finished = requester;
            break;
        }
    }
    if (!finished) return;
    // An exception from tracking is held back so that the request is still finished and disposed;
    // otherwise it would stay in the table and be picked again next frame.
    std::exception_ptr trackFailure;
    try {
        finished->TrackResponseTime();
    } catch (...) {
        trackFailure = std::current_exception();
    }
    finished->FinishRequest();  // a failing callback ends the step here, after the removal
    finished->Dispose();
    if (trackFailure) std::rethrow_exception(trackFailure);
}

std::string ServiceRequest::DefaultUrl() {
    if (!defaultUrlFunc) throw kx::InvalidArgumentError("ServiceRequest: no default URL function is set");
    return defaultUrlFunc();
}

int ServiceRequest::SendWithRawResp(std::string postData, SuccessCallback<std::string> onSuccess,
                                    ErrorCallback onError) {
    return Send<std::string>(std::move(postData), std::move(onSuccess), std::move(onError));
}

int ServiceRequest::SendWithRawResp(std::string url, std::string postData, SuccessCallback<std::string> onSuccess,
                                    ErrorCallback onError) {
    return Send<std::string>(std::move(url), std::move(postData), std::move(onSuccess), std::move(onError));
}

void ServiceRequest::SetTimeout(int sendId, int timeout) {
    auto& table = Instance().requesterDic;
    if (auto it = table.find(sendId); it != table.end()) it->second->timeout = timeout;
}

void ServiceRequest::SetEncrypted(int sendId, bool encrypted) {
    auto& table = Instance().requesterDic;
    if (auto it = table.find(sendId); it != table.end()) it->second->encrypted = encrypted;
}

void ServiceRequest::SetRequiredExceptionReport(int sendId, bool required) {
    auto& table = Instance().requesterDic;
    if (auto it = table.find(sendId); it != table.end()) it->second->requiredExceptionReport = required;
}

bool ServiceRequest::isSending() { return !Instance().sendingDic.empty(); }

bool ServiceRequest::IsDebugOn() { return debugOn; }

// A missing or null "opType" is sorted out before conversion, so {} and {"opType":null} give none
// while {"opType":"A"} gives "A". Parse and conversion exceptions also end as none, so callers may
// pass arbitrary text.
std::optional<std::string> ServiceRequest::ParseOpType(std::string_view postData) {
    try {
        auto body = kx::Json::Parse(postData);
        if (!body.is_object()) return std::nullopt;
        auto it = body.find("opType");
        if (it == body.end() || it->is_null()) return std::nullopt;
        return kx::Json::FromValue<Service::PostDataByOpType>(body).opType;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string ServiceRequest::DecompressRespText(std::string_view text) { return ZipCompresser::DecompressRespText(text); }

void ServiceRequest::AddSending(std::shared_ptr<ServiceRequesterBase> requester) {
    auto& queue = Instance();
    // Read before the pointer is moved into the table, since the moved-from pointer is null.
    int id = requester->sendId;
    queue.sendingDic[id] = true;
    queue.requesterDic[id] = std::move(requester);
}

void ServiceRequest::ClearSending(const ServiceRequesterBase& requester) {
    auto& queue = Instance();
    // The second erase runs just when the id was still marked as sending, so clearing twice does
    // no harm. It drops the table's reference, so callers need their own, as Update has.
    if (queue.sendingDic.erase(requester.sendId)) queue.requesterDic.erase(requester.sendId);
}

// The parameters are taken by value because the coroutine outlives the call; references to the
// caller's strings could dangle after the first wait.
kx::Routine ServiceRequest::FetchDataAsync(std::shared_ptr<ServiceRequesterBase> requester, std::string url,
                                           std::string postData) {
    // The web request is not built until this wait is over, so changes made through SetTimeout or
    // SetEncrypted right after sending are already on the requester when CreateWebRequest runs.
    co_await kx::RealtimeSeconds{0.017};
    // Declared outside the try block and filled inside it: building can throw, yet the request
    // must live on through polling.
    std::optional<kx::WebRequest> request;
    double start = 0;
    try {
        request.emplace(requester->CreateWebRequest(url, postData));
        // Logged after building, so that headers set during that step can be shown.
        if (debugOn) kx::Log::Info(DebugLine(url, *request, postData));
        start = kx::Time::realtimeSinceStartup();
        request->Send();
    } catch (const std::exception& e) {
        // Failures are handed to the requester instead of escaping the routine, where the error
        // callback would not learn of them.
        requester->HandleRequestFailure(std::string("Request could not be sent: ") + e.what());
        co_return;
    } catch (...) {
        requester->HandleRequestFailure("Request could not be sent: unknown exception");
        co_return;
    }
    while (!request->IsDone()) co_await kx::RealtimeSeconds{0.1};
    // Seconds become milliseconds: 0.35 s gives 350. The end is noticed by polling, so the figure
    // can exceed the real time by a poll interval or more.
    requester->responseTime = static_cast<float>((kx::Time::realtimeSinceStartup() - start) * Sec1);
    try {
        requester->HandleRequestResponse(*request);
    } catch (const std::exception& e) {
        // If the requester had already responded when the exception came, that outcome stands and
        // is not replaced by a second failure.
        if (!requester->responded) requester->HandleRequestFailure(std::string("Answer could not be read: ") + e.what());
    } catch (...) {
        if (!requester->responded) requester->HandleRequestFailure("Answer could not be read: unknown exception");
    }
}

std::string ServiceRequest::MaskPersonalFields(std::string_view text) { return KXCommon::MaskPersonalFields(text); }

std::string ServiceRequest::DebugLine(const std::string& url, const kx::WebRequest& request,
                                      const std::string& postData) {
    std::string sig = request.GetRequestHeader("sig");
    // A present signature shows as "***" and an absent one stays empty, so the log still tells
    // signed requests from unsigned ones.
    return "Request url:" + url + "\nheaders:" + "[ts=" + request.GetRequestHeader("ts") +
           ",sig=" + (sig.empty() ? "" : "***") + ",pn=" + request.GetRequestHeader("pn") +
           ",ot=" + request.GetRequestHeader("ot") + ",sid=" + request.GetRequestHeader("sid") +
           ",ver=" + request.GetRequestHeader("ver") + ",os=" + request.GetRequestHeader("os") +
           ",dcid=" + request.GetRequestHeader("dcid") + "]" + "\npostData:" + MaskPersonalFields(postData);
}

}  // namespace KXCommon
