/*
 * Runs the boot's version check: it fetches the app record, offers a client upgrade if one is due,
 * then updates the content and reports the outcome to the host. Control passes through callbacks
 * and a coroutine, with the fetched record in m_rmtAppInfo as the state the steps share. A host
 * must be bound first, and it is looked up again in each later callback because it may be gone by
 * then. The callbacks capture this, so the checker must outlive the dialogs, requests and
 * downloads it starts.
 */
#include "boot/version_checker.h"

#include <exception>

#include "boot/aa_hot_update_manager.h"
#include "boot/app_info_post_data.h"
#include "boot/notice_service.h"
#include "boot/preload_const.h"
#include "boot/preload_language.h"
#include "boot/preload_user_attribute.h"
#include "boot/screens/preload_view.h"
#include "boot/version_check_rules.h"
#include "boot/version_data.h"
#include "foundation/coroutine_starter.h"
#include "platform/application.h"
#include "platform/clock.h"
#include "platform/java/java_bridge.h"
#include "platform/json.h"
#include "platform/log.h"
#include "request/service_request.h"

namespace Skarnel {

using UI::DialogCloseDetail;

namespace {

constexpr const char* kLogTag = "[VC] ";

}  // namespace

// Drops the old record, so a new host cannot start a content update before its own fetch succeeds.
// The progress listener and the override flag stay as they are; Reset clears those. The host is a
// plain pointer and is not owned.
void VersionChecker::BindHost(kx::Ref<kx::Component> object, VersionCheckHost* host) {
    m_hostObject = std::move(object);
    m_host = host;
    m_rmtAppInfo.reset();
}

// Gives an empty reference when there is no host, so callers test the result before using it.
kx::Ref<UI::PreloadView> VersionChecker::preloadView() const {
    auto* app = inst();
    return app ? app->preloadView() : kx::Ref<UI::PreloadView>{};
}

bool VersionChecker::isTestUser() const { return PreloadUserAttribute::isTestDevice; }

// These codes send a failed fetch on to the notice lookup. Any other code, such as the -1 of a
// refused request, leads straight to the network error dialog.
bool VersionChecker::IsNetError(int code) {
    return code == -106 || code == -104 || code == -103 || code == -102 || code == -100;
}

void VersionChecker::Reset() {
    downloadTimeBegin = downloadTimeDelta = downloadSpeed = 0;
    progressListener = nullptr;
    m_testUrlOverrideUsed = false;
    m_hostObject = {};
    m_host = nullptr;
    m_rmtAppInfo.reset();
}

void VersionChecker::FetchAppInfo() {
    auto* app = inst();
    if (!app) {
        kx::Log::Error(std::string(kLogTag) + "no start-up component");
        return;
    }
    // Confirming the dialog calls FetchAppInfo again, so reachability is tested anew on each
    // attempt.
    if (!kx::Application::IsReachable()) {
        app->ShowNetErrorDialog([this](DialogCloseDetail d) { OnNetErrorDialogClose(d); });
        return;
    }
    std::string body = kx::Json::ToJson(AppInfoPostData::Create());
    // Stays -1 if Send throws, so an exception and a negative id both end in the one error call
    // below.
    int id = -1;
    try {
        id = KXCommon::ServiceRequest::Send<RmtAppInfo>(
            body, [this](int, const RmtAppInfo& record) { OnFetchAppInfoSuccess(record); },
            [this](int, const KXCommon::ServiceError& e) { OnFetchAppInfoError(e.code, e.message); });
    } catch (const std::exception& e) {
        kx::Log::Error(std::string(kLogTag) + "APP_INFO could not be sent: " + e.what());
    }
    if (id < 0) OnFetchAppInfoError(-1, "request refused");
}

void VersionChecker::OnFetchAppInfoError(int code, const std::string& message) {
    // The URL function may be unset, so it is tested before the call in the log line.
    const auto& url = KXCommon::ServiceRequest::defaultUrlFunc;
    kx::Log::Info(kx::Format("{0}APP_INFO failed: {1} {2} (backend {3})", kLogTag, code, message, url ? url() : std::string("not set")));
    auto* app = inst();
    if (!app) return;
    if (!IsNetError(code)) {
        app->ShowNetErrorDialog([this](DialogCloseDetail d) { OnNetErrorDialogClose(d); });
        return;
    }
    NoticeService::FetchNoticeConfig(
        [this](int noticeCode, const std::string& notice, const std::string& endTimeStr) {
            auto* a = inst();
            if (!a) return;
            // Code 1 means maintenance: the dialog quits the app however it is closed.
            if (noticeCode == 1) {
                a->ShowServerMaintenanceDialog(notice, endTimeStr, [this](DialogCloseDetail) {
                    if (auto p = inst()) p->QuitApp();
                });
            } else if (!m_testUrlOverrideUsed) {
                // Set before asking again, so the notice can cause one repeat until Reset. If the
                // second fetch fails the same way, the dialog appears instead of an endless loop.
                m_testUrlOverrideUsed = true;
                kx::Log::Info(std::string(kLogTag) + "request URL overridden by the notice, asking again");
                FetchAppInfo();
            } else {
                a->ShowNetErrorDialog([this](DialogCloseDetail d) { OnNetErrorDialogClose(d); });
            }
        },
        [this](int) {
            if (auto a = inst()) a->ShowNetErrorDialog([this](DialogCloseDetail d) { OnNetErrorDialogClose(d); });
        });
}

void VersionChecker::OnNetErrorDialogClose(DialogCloseDetail detail) {
    if (detail == DialogCloseDetail::Confirm) {
        FetchAppInfo();
    } else if (auto app = inst()) {
        app->QuitApp();
    }
}

void VersionChecker::OnFetchAppInfoSuccess(const RmtAppInfo& record) {
    auto* app = inst();
    if (!app) return;
    // Stored before the host is told, because the host receives a reference to this copy and the
    // later steps read it.
    m_rmtAppInfo = record;
    app->OnFetchAppInfoSuccess(*m_rmtAppInfo);
    const RmtAppInfo& info = *m_rmtAppInfo;
    const bool test = isTestUser();
    // The alert flag comes first: with it off, even a newer client version goes straight to the
    // content update.
    if (!info.GetLatestClientUpdAlert(test) ||
        !KXCommon::ClientNeedsUpdate(info.GetLatestClientVer(test), kx::Application::version())) {
        StartContentUpdate();
        return;
    }
    const bool isForce = info.GetLatestClientForceUpd(test);
    app->ShowClientUpdateDialog(isForce, [this, isForce](DialogCloseDetail d) { OnClientUpdateDialogClose(d, isForce); });
}

void VersionChecker::OnClientUpdateDialogClose(DialogCloseDetail detail, bool isForce) {
    auto* app = inst();
    if (!app) return;
    if (detail == DialogCloseDetail::Confirm) {
        // With a link, the boot stops here: the store opens, and neither the content update nor a
        // quit follows. Without one, confirming ends like declining: a forced update quits and an
        // optional one goes on.
        if (m_rmtAppInfo && !m_rmtAppInfo->GetLatestClientDlAddr(isTestUser()).empty()) {
            NavigateToStore();
            return;
        }
        kx::Log::Warning(std::string(kLogTag) + "no store link for the upgrade");
    }
    if (isForce) app->QuitApp();
    else StartContentUpdate();
}

void VersionChecker::StartContentUpdate() { KXCommon::CoroutineStarter::StartCoroutine(CheckAndUpdateResources(true)); }

// Repeats the update without InitAsync, so it relies on an earlier pass through
// StartContentUpdate.
void VersionChecker::StartHotUpdateAgain() {
    KXCommon::CoroutineStarter::StartCoroutine(CheckAndUpdateResources(false));
}

void VersionChecker::NavigateToStore() {
    if (!m_rmtAppInfo) return;
    kx::Application::OpenURL(m_rmtAppInfo->GetLatestClientDlAddr(isTestUser()));
}

kx::Routine VersionChecker::CheckAndUpdateResources(bool initAAResources) {
    auto* app = inst();
    // Without a host or a record the routine ends at once and reports no outcome.
    if (!app || !m_rmtAppInfo) co_return;
    if (!AAHotUpdateManager::testHotResPath.empty()) {
        // A reference, so the test values replace those in the kept record and also reach the copy
        // taken below.
        RmtAppInfo& info = *m_rmtAppInfo;
        info.hot_res_addr = AAHotUpdateManager::testHotResPath;
        info.hot_res_ver = "1.0.0.0";
        info.hot_res_tag = RmtConfigTag::Test;
    }
    // A copy, because BindHost or Reset may clear the kept record while the routine waits.
    const RmtAppInfo info = *m_rmtAppInfo;
    const bool test = isTestUser();
    if (initAAResources) {
        co_await AAHotUpdateManager::InitAsync(
            info.GetHotResAddr(test), [this] { OnDownloadDepBegin(); },
            [this](std::int64_t d, std::int64_t t) { OnDownloadDepProgress(d, t); });
    }
    // With no content version in the record, false is passed and the catalog is not checked for
    // updates.
    co_await AAHotUpdateManager::CheckAndUpdateResources(!info.GetHotResVer(test).empty());
    // The waits can span many frames, so the earlier pointer may be stale and is fetched again.
    app = inst();
    if (!app) co_return;
    if (!AAHotUpdateManager::downloadDepSucceeded) {
        app->OnHotUpdateFailed(HotUpdateFailedReason::DownloadDepFailed);
        co_return;
    }
    // Set before the minimum is checked, so the host finds the new version data in place on
    // success and also when the version is too low.
    VersionData::SetContentVersionDataFromJson(AAHotUpdateManager::updatedVersionJson);
    if (KXCommon::ContentVersionReachesMinimum(AAHotUpdateManager::validHotResVersion, info.GetHotResMinVer(test)))
        app->OnHotUpdateSuccess();
    else
        app->OnHotUpdateFailed(HotUpdateFailedReason::ContentVerCompareNoPass);
}

void VersionChecker::OnDownloadDepBegin() {
    if (auto view = preloadView()) {
        view->SetProgressBarVisible(true);
        view->SetLoadingStateText(SimpleL10n::GetLocalization("hot_updating"));
    }
    // Start point for the average speed, set even when no view is there to show it.
    downloadTimeBegin = float(kx::Time::realtimeSinceStartup());
}

void VersionChecker::OnDownloadDepProgress(std::int64_t downloaded, std::int64_t total) {
    downloadTimeDelta += float(kx::Time::unscaledDeltaTime());
    // Progress calls add up frame time, and the speed is recomputed about once a second so the
    // text does not flicker.
    if (downloadTimeDelta >= 1.0f) {
        downloadTimeDelta = 0;
        const double elapsed = kx::Time::realtimeSinceStartup() - downloadTimeBegin;
        // Average MiB per second since the download began: 10485760 bytes after 4 seconds give
        // 2.5.
        if (elapsed > 0) downloadSpeed = float(double(downloaded) / 1048576.0 / elapsed);
    }
    if (auto view = preloadView()) {
        view->SetProgress(UI::PreloadView::ProgressRatio(downloaded, total));
        view->SetProgressText(UI::PreloadView::ProgressText(downloaded, total, downloadSpeed));
    }
    if (progressListener) progressListener(downloaded, total);
}

void VersionChecker::NavigateToGooglePlayStore(const std::string& appId) {
    const std::string web = "https://play.google.com/store/apps/details?id=" + appId;
    if (appId.empty()) {
        kx::Application::OpenURL(web);
        return;
    }
    try {
        kx::java::JavaClass intentClass("android.content.Intent");
        kx::java::JavaClass uriClass("android.net.Uri");
        auto uri = uriClass.CallStatic<kx::java::JavaObject>("parse", "market://details?id=" + appId);
        auto intent = kx::java::JavaObject::Create("android.content.Intent",
                                                   intentClass.GetStatic<std::string>("ACTION_VIEW"), uri.ref());
        // Limits the intent to the Play Store app, so no other app that handles market links can
        // take it.
        intent.Call<kx::java::JavaValue>("setPackage", "com.android.vending");
        intent.Call<kx::java::JavaValue>("addFlags", intentClass.GetStatic<std::int32_t>("FLAG_ACTIVITY_NEW_TASK"));
        auto activity = kx::java::JavaClass(kx::java::kPlayerClass).GetStatic<kx::java::JavaObject>("currentActivity");
        activity.Call<kx::java::JavaValue>("startActivity", intent.ref());
    } catch (const std::exception&) {
        // If a step of the Java route throws, for instance because no store app can take the
        // intent, the web page opens instead.
        kx::Application::OpenURL(web);
    }
}

bool VersionChecker::CheckIsTapInstalled() {
    try {
        auto activity = kx::java::JavaClass(kx::java::kPlayerClass).GetStatic<kx::java::JavaObject>("currentActivity");
        auto pm = activity.Call<kx::java::JavaObject>("getPackageManager");
        // Android reports a package that is not installed by throwing, so a missing app is
        // answered by the catch below, with false and an error in the log, just like a failed
        // bridge call.
        auto info = pm.Call<kx::java::JavaObject>("getPackageInfo", "com.taptap", 0);
        return bool(info);
    } catch (const std::exception& e) {
        kx::Log::Error(std::string("Error: ") + e.what());
        return false;
    }
}

void VersionChecker::NavigateToTapTapStore() {
    const std::string id = PreloadConst::GetTapTapAppId();
    // A failed check also counts as not installed, so the web page is the fallback in both cases.
    if (CheckIsTapInstalled())
        kx::Application::OpenURL("taptap://taptap.com/app?app_id=" + id + "&source=outer|update");
    else
        kx::Application::OpenURL("https://www.taptap.com/app/" + id);
}

}  // namespace Skarnel
