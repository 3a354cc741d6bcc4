// HTTP(S) GET and POST over libcurl, run on one process-wide worker thread and polled from the
// game thread. file:// URLs and plain paths read local files. TLS certificates are always verified.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace kx {

enum class WebRequestResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class WebRequest {
public:
    static WebRequest Get(std::string_view url);
    static WebRequest Post(std::string_view url, std::string body, std::string_view contentType);

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // A request still in flight is cancelled on the worker.
    ~WebRequest();

    // Configuration, before Send (InvalidArgumentError afterwards). Header names are tokens,
    // values carry no line breaks (InvalidArgumentError otherwise); setting a header again replaces it.
    void SetRequestHeader(std::string_view name, std::string_view value);
    // Value of a request header (case-insensitive name), empty when not set.
    std::string GetRequestHeader(std::string_view name) const;
    const HttpHeaders& RequestHeaders() const;
    // Whole-transfer time-out in seconds; 0 or less means none.
    void SetTimeout(int seconds);
    int Timeout() const;
    // Largest answer body accepted (0: no limit). A longer body stops the transfer, which ends as
    // DataProcessingError with BodyTooLarge() set.
    void SetMaxBodyBytes(std::uint64_t bytes);
    // Streams the answer body into this file instead of memory: written under path + ".part" and
    // renamed to path once whole; removed on failure. Error answers (status >= 400) stay in memory.
    void SetDownloadFile(std::string path);
    // CA bundle used to verify the server instead of the system's (tests with their own CA).
    void SetCaFile(std::string path);
    // Process-wide CA bundle for requests without their own; empty restores the system's.
    static void SetDefaultCaFile(std::string path);

    const std::string& Method() const;
    const std::string& Url() const;
    const std::string& UploadBytes() const;
    const std::string& ContentType() const;

    // Starts the transfer; a request is sent once (InvalidArgumentError on a second Send).
    void Send();
    // Cancels a transfer in flight: the request ends at once as ConnectionError "Request aborted".
    void Abort();

    // Requests sent and not yet done, process-wide.
    static int InFlightCount();

    bool IsSent() const;
    bool IsDone() const;
    WebRequestResult Result() const;
    // Results below are meaningful once IsDone(); before that they are empty.
    const std::string& Error() const;
    // HTTP status of the final answer; 0 without one (local files, failed connections).
    long ResponseCode() const;
    // The answer body went past SetMaxBodyBytes.
    bool BodyTooLarge() const;
    const std::string& DownloadedText() const;
    const std::string& DownloadedBytes() const;
    const HttpHeaders& ResponseHeaders() const;
    // Last value of a response header (case-insensitive name), empty when absent.
    std::string GetResponseHeader(std::string_view name) const;

    // Progress, readable at any time: body bytes received so far and the announced total
    // (Content-Length; -1 while unknown).
    std::uint64_t DownloadedByteCount() const;
    std::int64_t TotalByteCount() const;

    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state);
    State& S() const;
    std::shared_ptr<State> m_state;
};

}  // namespace kx
