#include "boot/notice_service.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "boot/csv_reader.h"
#include "boot/preload_const.h"
#include "boot/preload_language.h"
#include "boot/preload_user_attribute.h"
#include "foundation/coroutine_starter.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/web_request.h"
#include "request/service_request.h"

namespace Skarnel {
namespace {

constexpr const char* kTag = "[Notice] ";
// 9999-12-31 23:59:59 UTC: later end times cannot be shown as a date.
constexpr std::int64_t kLatestEndTime = 253402300799;
// Far above any real notice; a longer file is not read.
constexpr std::uint64_t kMaxNoticeBytes = 64 * 1024;

std::optional<std::int64_t> ParseUnixSeconds(std::string_view text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(space) - first + 1);
    if (text.starts_with('+')) text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool IsSafeOverrideUrl(std::string_view url) {
    return url.starts_with("https://") && url.size() > 8 &&
           std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 32 || c == 127; });
}

}  // namespace

void NoticeService::FetchNoticeConfig(SuccessCallback successCallback, ErrorCallback errorCallback) {
    if (!kx::Application::IsReachable()) {
        if (errorCallback) errorCallback(-1);
        return;
    }
    KXCommon::CoroutineStarter::StartCoroutine(StartDownloadNoticeConfig(
        [success = std::move(successCallback), error = std::move(errorCallback)](bool ok, std::string csv) {
            EvaluateNotice(ok, csv, success, error);
        }));
}

kx::Routine NoticeService::StartDownloadNoticeConfig(std::function<void(bool success, std::string csv)> callback) {
    const int timeout = KXCommon::ServiceRequest::defaultTimeout;
    std::optional<kx::WebRequest> request;
    try {
        request.emplace(kx::WebRequest::Get(PreloadConst::GetMaintenanceNoticeAddr()));
        request->SetTimeout(timeout);
        request->SetMaxBodyBytes(kMaxNoticeBytes);
        request->Send();
    } catch (const std::exception& e) {
        kx::Log::Error(std::string(kTag) + "notice request not sent: " + e.what());
        callback(false, {});
        co_return;
    }
    const double deadline = kx::Time::realtimeSinceStartup() + timeout;
    co_await kx::Until{[&] { return request->IsDone() || kx::Time::realtimeSinceStartup() >= deadline; }};
    if (!request->IsDone()) {
        kx::Log::Warning(std::string(kTag) + "no answer within " + std::to_string(timeout) + " seconds");
        request->Abort();
    }
    if (request->BodyTooLarge()) {
        // Downloaded but unreadable: evaluated as a file without a notice.
        kx::Log::Warning(std::string(kTag) + "notice not read: " + request->Error());
        request.reset();
        callback(true, {});
        co_return;
    }
    bool ok = request->Result() == kx::WebRequestResult::Success;
    if (!ok) kx::Log::Warning(std::string(kTag) + "download failed: " + request->Error());
    std::string text = ok ? request->DownloadedText() : std::string();
    request.reset();
    callback(ok, std::move(text));
}

void NoticeService::EvaluateNotice(bool success, std::string_view csv, const SuccessCallback& successCallback,
                                   const ErrorCallback& errorCallback) {
    auto fail = [&](int code) {
        if (errorCallback) errorCallback(code);
    };
    if (!success) return fail(-1);
    KXCommon::CsvGrid grid = KXCommon::CSVReader::SplitCsvGrid(csv);
    if (grid.Width() < 3 || grid.Height() < 2) {
        kx::Log::Info(std::string(kTag) + "no notice in the file");
        return fail(-2);
    }
    std::string endText(grid.Cell(0, 1).value_or(""));
    std::string notice(grid.Cell(1, 1).value_or(""));
    std::string url(grid.Cell(2, 1).value_or(""));

    if (!url.empty() && PreloadUserAttribute::isTestDevice) {
        if (IsSafeOverrideUrl(url)) {
            PreloadConst::rollbackUrl = url;
            if (successCallback) successCallback(2, {}, {});
            return;
        }
        kx::Log::Warning(std::string(kTag) + "override URL ignored: not an https URL");
    }

    auto end = ParseUnixSeconds(endText);
    if (!end || *end > kLatestEndTime) {
        kx::Log::Warning(std::string(kTag) + "end time \"" + endText.substr(0, 40) + "\" is not a usable Unix time");
        return fail(-2);
    }
    if (*end < PreloadConst::UtcTimestamp()) {
        kx::Log::Info(std::string(kTag) + "the maintenance has ended");
        return fail(-2);
    }
    kx::DateTime endLocal{*end * 1000, kx::DateTime::Now().offsetMinutes};
    std::string timeText = SimpleL10n::GetLocalization("server_open_time") + endLocal.ToString("MM-dd HH:mm");
    if (notice.empty()) notice = SimpleL10n::GetLocalization("server_maintenance_tip");
    if (successCallback) successCallback(1, notice, timeText);
}

}  // namespace Skarnel
