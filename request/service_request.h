// Process-wide queue of backend requests: client-wide configuration, send ids, the table of
// requests in flight, one send routine per request, and delivery of at most one finished
// request per frame on the game thread. Everything here runs on the game thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/scene_singleton.h"
#include "platform/json.h"
#include "platform/routine.h"
#include "request/i_request_data_compressor.h"
#include "request/i_request_signer.h"
#include "request/service.h"
#include "request/service_requester.h"
#include "request/service_requester_base.h"
#include "request/service_response.h"
#include "request/zip_compresser.h"

namespace KXCommon {

class ServiceRequest : public SceneSingleton<ServiceRequest> {
public:
    template <class T>
    using SuccessCallback = std::function<void(int sendId, const T& result)>;
    using ErrorCallback = std::function<void(int sendId, const ServiceError& error)>;
    // (response time in ms, kind: -1 network error / 1 slow answer, opType, message)
    using ResponseTimeAction = std::function<void(float, int, const std::string&, const std::string&)>;

    // Static configuration.
    static bool debugOn;
    static int defaultTimeout;  // seconds; 15 unless set
    // Largest answer body taken from the backend, and the largest text an answer may inflate to:
    // far above real answers, they bound what parsing an answer can build.
    static constexpr std::uint64_t kMaxAnswerBytes = std::uint64_t{4} << 20;
    static constexpr size_t kMaxAnswerTextBytes = ZipCompresser::kMaxAnswerTextBytes;
    static std::function<std::string()> defaultUrlFunc;
    static std::shared_ptr<IRequestSigner> defaultSigner;
    static std::shared_ptr<IRequestDataCompressor> defaultCompressor;
    static ResponseTimeAction trackResponseTimeAction;
    // Fallback codec key and IV (16 bytes each); empty reads the application settings
    // "defaultAesKey" / "defaultAesIV". Never logged.
    static std::string defaultAesKey;
    static std::string defaultAesIV;
    static int currSendId;
    static float Sec1;  // 1000: milliseconds per second of response time
    static float Sec3;  // 3000: a slower answer is reported

    // Requests in flight by send id.
    std::map<int, bool> sendingDic;
    std::map<int, std::shared_ptr<ServiceRequesterBase>> requesterDic;

    void Awake() override;
    // Delivers the first finished request of the table, if any.
    void Update() override;

    // Sends to the URL that defaultUrlFunc gives now; throws kx::InvalidArgumentError without one.
    template <class T>
    static int Send(std::string postData, SuccessCallback<T> onSuccess, ErrorCallback onError) {
        return Send<T>(DefaultUrl(), std::move(postData), std::move(onSuccess), std::move(onError));
    }
    template <class T>
    static int Send(std::string url, std::string postData, SuccessCallback<T> onSuccess, ErrorCallback onError) {
        auto requester = std::make_shared<ServiceRequester<T>>();
        return requester->Send(std::move(url), std::move(postData), std::move(onSuccess), std::move(onError));
    }
    template <class T>
    static int Send(std::string url, std::string postData) {
        return Send<T>(std::move(url), std::move(postData), nullptr, nullptr);
    }
    // As Send<std::string>: success hands over the whole answer text.
    static int SendWithRawResp(std::string postData, SuccessCallback<std::string> onSuccess, ErrorCallback onError);
    static int SendWithRawResp(std::string url, std::string postData, SuccessCallback<std::string> onSuccess,
                               ErrorCallback onError);

    // Change a request in flight; an unknown send id does nothing.
    static void SetTimeout(int sendId, int timeout);
    static void SetEncrypted(int sendId, bool encrypted);
    static void SetRequiredExceptionReport(int sendId, bool required);

    static bool isSending();
    static bool IsDebugOn();
    // The body's "opType"; none when it has none or is not JSON.
    static std::optional<std::string> ParseOpType(std::string_view postData);
    // The fallback answer decoding (ZipCompresser::DecompressRespText).
    static std::string DecompressRespText(std::string_view text);

    static void AddSending(std::shared_ptr<ServiceRequesterBase> requester);
    static void ClearSending(const ServiceRequesterBase& requester);
    // The send routine: wait 17 ms, build, log (debug), send, poll every 100 ms, evaluate.
    static kx::Routine FetchDataAsync(std::shared_ptr<ServiceRequesterBase> requester, std::string url,
                                      std::string postData);

    template <class T>
    using ParsedResponse = ServiceResponse::Parsed<T>;
    // Reads an answer text as the envelope and then as T (T = std::string: the whole text).
    template <class T>
    static ParsedResponse<T> ParseResponse(const std::string& text) {
        return ServiceResponse::Parse<T>(text);
    }

    // The text with the values of "verifyName", "verifyID" and "emailAddr" shown as "***".
    static std::string MaskPersonalFields(std::string_view text);

private:
    static std::string DefaultUrl();
    static std::string DebugLine(const std::string& url, const kx::WebRequest& request, const std::string& postData);
};

}  // namespace KXCommon

