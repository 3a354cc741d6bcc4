// The middle of the boot: asks the backend for the application information, decides between
// the maintenance notice, the network-error dialog, the client-upgrade dialog and the content
// update, shows the download progress on the preload view and hands the outcome back to the
// start-up component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "boot/rmt_app_info.h"
#include "boot/screens/simple_dialog_args.h"
#include "boot/screens/preload_view.h"
#include "foundation/singleton.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace Skarnel {

class AppPreloader;

class VersionChecker : public KXCommon::Singleton<VersionChecker> {
public:
    float downloadTimeBegin = 0;
    float downloadTimeDelta = 0;
    float downloadSpeed = 0;

    // Told of every download progress step after the preload view (a terminal host draws it).
    std::function<void(std::int64_t downloaded, std::int64_t total)> progressListener;

    kx::Ref<AppPreloader> inst() const;
    // The start-up component's record; nullptr before it arrived.
    const RmtAppInfo* rmtAppInfo() const;
    kx::Ref<UI::PreloadView> preloadView() const;
    bool isTestUser() const;

    void Startup() { FetchAppInfo(); }
    void StartHotUpdateAgain();
    void NavigateToStore();
    kx::Routine CheckAndUpdateResources(bool initAAResources);
    void OnDownloadDepBegin();
    void OnDownloadDepProgress(std::int64_t downloaded, std::int64_t total);

    // True for the request client's network-class codes (-106, -104, -103, -102, -100).
    static bool IsNetError(int code);
    // Back to the state of a fresh process.
    void Reset();

private:
    void FetchAppInfo();
    void OnFetchAppInfoError(int code, const std::string& message);
    void OnFetchAppInfoSuccess(const RmtAppInfo& record);
    void OnNetErrorDialogClose(UI::DialogCloseDetail detail);
    void OnClientUpdateDialogClose(UI::DialogCloseDetail detail, bool isForce);
    void StartContentUpdate();

    // Store links of other channels; no flow calls them.
    void NavigateToGooglePlayStore(const std::string& appId);
    bool CheckIsTapInstalled();
    void NavigateToTapTapStore();
    void NavigateToHarmonyPlayStore() {}

    // The notice's test-device URL override repeats the request once per process.
    bool m_testUrlOverrideUsed = false;
};

}  // namespace Skarnel
