/*
 * Posts a JSON body and reports the answer through one of two callbacks. Send numbers the request
 * and starts a coroutine that sends it, polls until it is done and then sorts the result. A
 * transport failure gets its own code, while a delivered answer goes through ReadEnvelope, which
 * may still turn it into an error.
 */
#include "apps/boot/boot_requests.h"

#include <exception>

#include "foundation/coroutine_starter.h"
#include "platform/json.h"
#include "platform/log.h"

namespace kx::bootapp {

using Skarnel::UI::ScreenRequestError;

EnvelopeOutcome ReadEnvelope(const std::string& text) {
    EnvelopeOutcome out;
    Json::Value j;
    try {
        j = Json::Parse(text);
    } catch (const std::exception& e) {
        out.error = {-100, std::string("unreadable answer: ") + e.what()};
        return out;
    }
    if (!j.is_object() || !j.contains("result")) {
        out.error = {-100, "answer without result"};
        return out;
    }
    const Json::Value& r = j["result"];
    // Only an object can report failure. A result that is a list, a number or a string counts as
    // success, and so does an object whose Error is empty.
    const bool failed = r.is_object() && ((r.contains("STATE") && r["STATE"] == "fail") ||
                                          (r.contains("Error") && r["Error"].is_string() && !r["Error"].get<std::string>().empty()));
    if (failed) {
        // Server codes below 100 are folded into -1: 250 stays 250, 42 becomes -1.
        long long code = r.contains("code") && r["code"].is_number_integer() ? r["code"].get<long long>() : -1;
        out.error = {code >= 100 ? int(code) : -1, r.contains("Error") && r["Error"].is_string() ? r["Error"].get<std::string>() : ""};
        return out;
    }
    out.ok = true;
    // dump() gives JSON text, so a string result keeps its quotes.
    out.result = r.dump();
    return out;
}

namespace {

Routine SendRoutine(int id, std::shared_ptr<WebRequest> request, std::function<void(int, const std::string&)> onSuccess,
                    std::function<void(int, const ScreenRequestError&)> onError) {
    co_await RealtimeSeconds{0.017};
    request->Send();
    while (!request->IsDone()) co_await RealtimeSeconds{0.1};
    co_await NextFrame{};
    ScreenRequestError error;
    switch (request->Result()) {
        case WebRequestResult::Success: {
            auto outcome = ReadEnvelope(request->DownloadedText());
            if (outcome.ok) {
                if (onSuccess) onSuccess(id, outcome.result);
                co_return;
            }
            // A failed envelope leaves the switch and shares the onError call with the transport
            // errors.
            error = outcome.error;
            break;
        }
        case WebRequestResult::ProtocolError: error = {-103, request->Error()}; break;
        case WebRequestResult::DataProcessingError: error = {-104, request->Error()}; break;
        default: error = {-102, request->Error()}; break;
    }
    if (onError) onError(id, error);
}

}  // namespace

int BootRequests::Send(const std::string& url, const std::string& body, std::function<void(int, const std::string&)> onSuccess,
                       std::function<void(int, const ScreenRequestError&)> onError, double timeoutSeconds) {
    auto request = std::make_shared<WebRequest>(WebRequest::Post(url, body, "application/json"));
    // Zero or less selects the default; a fraction is cut off, so 2.9 gives 2.
    request->SetTimeout(timeoutSeconds > 0 ? int(timeoutSeconds) : kTimeoutSeconds);
    // Ids start at 1 and come back as the first argument of either callback.
    int id = ++m_next;
    KXCommon::CoroutineStarter::StartCoroutine(SendRoutine(id, std::move(request), std::move(onSuccess), std::move(onError)));
    return id;
}

}  // namespace kx::bootapp
