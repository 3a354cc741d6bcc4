// The worker behind one backend request as the queue sees it: its settings and state, the wire
// conventions (building, signing, encoding, decoding) and the hooks the queue calls per frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web_request.h"

namespace KXCommon {

class ServiceRequesterBase : public std::enable_shared_from_this<ServiceRequesterBase> {
public:
    virtual ~ServiceRequesterBase() = default;

    int timeout = 0;  // seconds; 0 or less means ServiceRequest::defaultTimeout
    int sendId = 0;   // -1 after Dispose
    bool sending = false;
    bool responded = false;
    bool encrypted = true;
    bool requiredExceptionReport = true;
    float responseTime = 0;  // milliseconds of real time from the start of the transfer
    std::optional<std::string> postOpType;

    // Evaluates a finished transfer and sets `responded`.
    virtual void HandleRequestResponse(kx::WebRequest& request) = 0;
    // Evaluates a request that could not be built or started as UnknownResponse; sets `responded`.
    virtual void HandleRequestFailure(const std::string& message) = 0;
    virtual void FinishRequest() {}
    virtual void TrackResponseTime() {}
    virtual void Dispose() {}

    int GetTimeout() const;
    void SignRequest(kx::WebRequest& request) const;
    std::string CompressData(std::string_view data) const;
    std::string DecompressData(const std::optional<std::string>& opType, std::string_view text, bool isEncrypted) const;
    // Takes a new send id, enters the queue's table and starts the send routine; a refused start
    // (the queue's object is inactive) is delivered as a failure like any other. Returns the id.
    int StartSending(std::string url, std::string postData);
    // Leaves the queue's table.
    void ClearSending();

    // The POST of the send routine: encoded body, content type, time-out, signature, "encry".
    kx::WebRequest CreateWebRequest(const std::string& url, const std::string& postData) const;

    // The fallback codec's key and IV: ServiceRequest::defaultAesKey / defaultAesIV, else the
    // application settings "defaultAesKey" / "defaultAesIV".
    static std::string GetAesKey();
    static std::string GetAesIV();

protected:
    // The answer text in the log, personal fields masked, when the client logs requests.
    void LogAnswer(const std::string& text) const;
    // The report of TrackResponseTime for an outcome (isError, error code, error message).
    void ReportResponseTime(bool isError, int code, const std::string& message) const;
};

}  // namespace KXCommon
