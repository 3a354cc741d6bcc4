// The maintenance notice: downloads the notice CSV from the content host and tells the version
// check whether the backend is down for maintenance, or (on test devices) redirects the
// request client to the notice's override URL.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/routine.h"

namespace Skarnel {

class NoticeService {
public:
    // code 1: maintenance until the time text; code 2: the override URL has been applied.
    using SuccessCallback = std::function<void(int code, const std::string& notice, const std::string& endTimeStr)>;
    // code -1: no network, the download failed or timed out; -2: no usable notice.
    using ErrorCallback = std::function<void(int code)>;

    // Fetches and evaluates the notice; exactly one callback is called once (on the game thread),
    // unless it is empty.
    static void FetchNoticeConfig(SuccessCallback successCallback, ErrorCallback errorCallback);

    // The evaluation of a download. Row 1 of the CSV holds the end of the maintenance (Unix
    // seconds), the notice text and an override URL for test devices. An override is applied on
    // a test device only, and only when it is an https URL. An end time that is not a number, or
    // is in the past, gives -2; one equal to the current second is maintenance.
    static void EvaluateNotice(bool success, std::string_view csv, const SuccessCallback& successCallback,
                               const ErrorCallback& errorCallback);

private:
    // GET of the notice with the request client's default time-out (real time); calls back once.
    static kx::Routine StartDownloadNoticeConfig(std::function<void(bool success, std::string csv)> callback);
};

}  // namespace Skarnel
