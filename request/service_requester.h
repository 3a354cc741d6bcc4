// The requester for a result record T: sends one request through the queue, evaluates the answer
// into T or a ServiceError, reports the response time and calls the caller's callback.
// Requesters live in std::shared_ptr (the queue and the send routine share them).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "request/service.h"
#include "request/service_requester_base.h"
#include "request/service_response.h"

namespace KXCommon {

template <class T>
class ServiceRequester : public ServiceRequesterBase {
public:
    using SuccessCallback = std::function<void(int sendId, const T& result)>;
    using ErrorCallback = std::function<void(int sendId, const ServiceError& error)>;

    SuccessCallback onSuccess;
    ErrorCallback onError;

    const T& result() const { return m_result; }
    bool isError() const { return m_isError; }
    const ServiceError& error() const { return m_error; }

    // The new send id, or -1 (nothing changed) while this requester is already sending.
    int Send(std::string url, std::string postData, SuccessCallback success, ErrorCallback failure) {
        if (sending) return -1;
        onSuccess = std::move(success);
        onError = std::move(failure);
        return StartSending(std::move(url), std::move(postData));
    }

    void HandleRequestResponse(kx::WebRequest& request) override {
        using Type = ServiceError::Type;
        if (request.BodyTooLarge()) return Fail(Type::UnknownResponse, request.Error());
        switch (request.Result()) {
            case kx::WebRequestResult::ConnectionError: return Fail(Type::ConnectionError, request.Error());
            case kx::WebRequestResult::ProtocolError: return Fail(Type::ProtocolError, request.Error());
            case kx::WebRequestResult::DataProcessingError: return Fail(Type::DataProcessingError, request.Error());
            default: break;
        }
        std::string text = request.DownloadedText();
        if (encrypted) {
            try {
                text = DecompressData(postOpType, text, encrypted);
            } catch (...) {
                // An undecodable answer is parsed as it came (a plain JSON envelope is still understood).
            }
        }
        LogAnswer(text);
        auto parsed = ServiceResponse::Parse<T>(text);
        m_isError = parsed.isError;
        m_result = std::move(parsed.result);
        m_error = std::move(parsed.error);
        responded = true;
    }

    void HandleRequestFailure(const std::string& message) override {
        Fail(ServiceError::Type::UnknownResponse, message);
    }

    void TrackResponseTime() override { ReportResponseTime(m_isError, m_error.code, m_error.message); }

    // The caller's callback, then removal from the queue (also when the callback throws).
    void FinishRequest() override {
        try {
            if (m_isError) {
                if (onError) onError(sendId, m_error);
            } else if (onSuccess) {
                onSuccess(sendId, m_result);
            }
        } catch (...) {
            ClearSending();
            throw;
        }
        ClearSending();
    }

    void Dispose() override {
        sending = false;
        responded = false;
        sendId = -1;
        m_result = T{};
        onSuccess = nullptr;
        onError = nullptr;
        postOpType = std::string();
        m_isError = false;
        m_error = ServiceError();
    }

private:
    void Fail(ServiceError::Type code, const std::string& message) {
        m_isError = true;
        m_result = T{};
        m_error = ServiceError(code, message);
        responded = true;
    }

    T m_result{};
    bool m_isError = false;
    ServiceError m_error;
};

}  // namespace KXCommon
