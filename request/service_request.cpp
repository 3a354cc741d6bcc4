#include "request/service_request.h"


#include "platform/ascii_case.h"
#include "platform/base64.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "request/personal_fields.h"
#include "request/zip_compresser.h"

namespace KXCommon {
namespace {

// A field of the envelope's `result`, when present with the expected type.
template <class V>
V EnvelopeField(const kx::Json::Value& result, const char* key) {
    auto it = result.find(key);
    if (it == result.end()) return V{};
    if constexpr (std::is_same_v<V, std::string>) {
        return it->is_string() ? it->template get<std::string>() : std::string();
    } else {
        if (!it->is_number_integer()) return V{};
        auto v = it->template get<long long>();
        return v < INT32_MIN || v > INT32_MAX ? V{} : static_cast<V>(v);
    }
}

}  // namespace

void ServiceRequest::Awake() { gameObject().DontDestroyOnLoad(); }

void ServiceRequest::Update() {
    std::shared_ptr<ServiceRequesterBase> finished;
    for (const auto& [id, requester] : requesterDic) {
        if (requester->responded) {
            finished = requester;
            break;
        }
    }
    if (!finished) return;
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

std::string ServiceRequest::DecompressRespText(std::string_view text) {
    if (text.size() < 5) throw kx::FormatError("answer too short to decode");
    std::string base64 = "H4sIA";
    base64.append(text.substr(5));
    return ZipCompresser::DecompressByte(kx::Base64::Decode(base64), kMaxAnswerTextBytes);
}

void ServiceRequest::AddSending(std::shared_ptr<ServiceRequesterBase> requester) {
    auto& queue = Instance();
    int id = requester->sendId;
    queue.sendingDic[id] = true;
    queue.requesterDic[id] = std::move(requester);
}

void ServiceRequest::ClearSending(const ServiceRequesterBase& requester) {
    auto& queue = Instance();
    if (queue.sendingDic.erase(requester.sendId)) queue.requesterDic.erase(requester.sendId);
}

kx::Routine ServiceRequest::FetchDataAsync(std::shared_ptr<ServiceRequesterBase> requester, std::string url,
                                           std::string postData) {
    co_await kx::RealtimeSeconds{0.017};
    std::optional<kx::WebRequest> request;
    double start = 0;
    try {
        request.emplace(requester->CreateWebRequest(url, postData));
        if (debugOn) kx::Log::Info(DebugLine(url, *request, postData));
        start = kx::Time::realtimeSinceStartup();
        request->Send();
    } catch (const std::exception& e) {
        requester->HandleRequestFailure(std::string("Request could not be sent: ") + e.what());
        co_return;
    } catch (...) {
        requester->HandleRequestFailure("Request could not be sent: unknown exception");
        co_return;
    }
    while (!request->IsDone()) co_await kx::RealtimeSeconds{0.1};
    requester->responseTime = static_cast<float>((kx::Time::realtimeSinceStartup() - start) * Sec1);
    try {
        requester->HandleRequestResponse(*request);
    } catch (const std::exception& e) {
        if (!requester->responded) requester->HandleRequestFailure(std::string("Answer could not be read: ") + e.what());
    } catch (...) {
        if (!requester->responded) requester->HandleRequestFailure("Answer could not be read: unknown exception");
    }
}

std::string ServiceRequest::MaskPersonalFields(std::string_view text) { return KXCommon::MaskPersonalFields(text); }

std::string ServiceRequest::DebugLine(const std::string& url, const kx::WebRequest& request,
                                      const std::string& postData) {
    std::string sig = request.GetRequestHeader("sig");
    return "Request url:" + url + "\nheaders:" + "[ts=" + request.GetRequestHeader("ts") +
           ",sig=" + (sig.empty() ? "" : "***") + ",pn=" + request.GetRequestHeader("pn") +
           ",ot=" + request.GetRequestHeader("ot") + ",sid=" + request.GetRequestHeader("sid") +
           ",ver=" + request.GetRequestHeader("ver") + ",os=" + request.GetRequestHeader("os") +
           ",dcid=" + request.GetRequestHeader("dcid") + "]" + "\npostData:" + MaskPersonalFields(postData);
}

kx::Json::Value ServiceRequest::ParseEnvelope(const std::string& text) {
    kx::Json::Value answer = kx::Json::Parse(text);
    if (!answer.is_object())
        throw kx::JsonError(std::string("answer is not a JSON object but ") + answer.type_name());
    return answer;
}

std::optional<ServiceError> ServiceRequest::EnvelopeError(const kx::Json::Value& answer, const std::string& text) {
    auto it = answer.find("result");
    if (it == answer.end() || !it->is_object()) return std::nullopt;
    Service::ErrorResult result;
    result.STATE = EnvelopeField<std::string>(*it, "STATE");
    result.code = EnvelopeField<int>(*it, "code");
    result.Error = EnvelopeField<std::string>(*it, "Error");
    result.param = EnvelopeField<int>(*it, "param");
    result.sign = EnvelopeField<std::string>(*it, "sign");
    if (!result.STATE.empty() && kx::EqualsIgnoreCase(result.STATE, "fail"))
        return ServiceError(result.code >= 100 ? result.code : -1, result.STATE, text, result.param, result.sign);
    if (result.Error.empty()) return std::nullopt;
    bool uncaught = kx::ToLowerAscii(result.Error).find("dispatchtype") != std::string::npos;
    return ServiceError(uncaught ? static_cast<int>(ServiceError::Type::ServerUncaughtException)
                                 : static_cast<int>(ServiceError::Type::PostDataError),
                        result.Error, "", 0, "");
}

}  // namespace KXCommon
