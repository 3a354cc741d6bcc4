#include "request/service_requester_base.h"

#include <charconv>

#include "platform/app_settings.h"
#include "platform/log.h"
#include "request/aes_crypt.h"
#include "request/service_request.h"

namespace KXCommon {

int ServiceRequesterBase::GetTimeout() const { return timeout > 0 ? timeout : ServiceRequest::defaultTimeout; }

void ServiceRequesterBase::SignRequest(kx::WebRequest& request) const {
    if (ServiceRequest::defaultSigner) ServiceRequest::defaultSigner->Sign(postOpType, request);
}

std::string ServiceRequesterBase::CompressData(std::string_view data) const {
    if (ServiceRequest::defaultCompressor) return ServiceRequest::defaultCompressor->Compress(postOpType, data);
    return AesCrypt::EncryptStringToBase64(data, GetAesKey(), GetAesIV());
}

std::string ServiceRequesterBase::DecompressData(const std::optional<std::string>& opType, std::string_view text,
                                                 bool isEncrypted) const {
    if (!isEncrypted) return std::string(text);
    if (ServiceRequest::defaultCompressor) return ServiceRequest::defaultCompressor->Decompress(opType, text);
    return ServiceRequest::DecompressRespText(text);
}

int ServiceRequesterBase::StartSending(std::string url, std::string postData) {
    sending = true;
    sendId = ++ServiceRequest::currSendId;
    ServiceRequest::AddSending(shared_from_this());
    postOpType = ServiceRequest::ParseOpType(postData);
    auto& queue = ServiceRequest::Instance();
    auto routine = queue.StartCoroutine(ServiceRequest::FetchDataAsync(shared_from_this(), std::move(url), std::move(postData)));
    if (!routine && !responded) HandleRequestFailure("Request could not be started: '" + queue.name() + "' is inactive");
    return sendId;
}

void ServiceRequesterBase::ClearSending() {
    sending = false;
    ServiceRequest::ClearSending(*this);
}

void ServiceRequesterBase::LogAnswer(const std::string& text) const {
    if (ServiceRequest::debugOn) kx::Log::Info(ServiceRequest::MaskPersonalFields(text));
}

kx::WebRequest ServiceRequesterBase::CreateWebRequest(const std::string& url, const std::string& postData) const {
    std::string body = encrypted ? CompressData(postData) : postData;
    auto request = kx::WebRequest::Post(url, std::move(body), "application/json");
    request.SetTimeout(GetTimeout());
    request.SetMaxBodyBytes(ServiceRequest::kMaxAnswerBytes);
    SignRequest(request);
    if (encrypted) request.SetRequestHeader("encry", "true");
    return request;
}

std::string ServiceRequesterBase::GetAesKey() {
    return ServiceRequest::defaultAesKey.empty() ? kx::AppSettings::Current().Require("defaultAesKey")
                                                 : ServiceRequest::defaultAesKey;
}

std::string ServiceRequesterBase::GetAesIV() {
    return ServiceRequest::defaultAesIV.empty() ? kx::AppSettings::Current().Require("defaultAesIV")
                                                : ServiceRequest::defaultAesIV;
}

void ServiceRequesterBase::ReportResponseTime(bool isError, int code, const std::string& message) const {
    if (!requiredExceptionReport) return;
    using Type = ServiceError::Type;
    const std::string opType = postOpType.value_or("");
    if (isError && (code == static_cast<int>(Type::DataProcessingError) || code == static_cast<int>(Type::ProtocolError) ||
                    code == static_cast<int>(Type::ConnectionError))) {
        if (ServiceRequest::trackResponseTimeAction) ServiceRequest::trackResponseTimeAction(responseTime, -1, opType, message);
    } else if (responseTime < ServiceRequest::Sec3) {
        return;
    } else if (ServiceRequest::trackResponseTimeAction) {
        ServiceRequest::trackResponseTimeAction(responseTime, 1, opType, "");
    }
    if (ServiceRequest::debugOn) {
        char buf[32];
        auto end = std::to_chars(buf, buf + sizeof buf, responseTime).ptr;
        kx::Log::Info("ResponseTime:" + std::string(buf, end));
    }
}

}  // namespace KXCommon
