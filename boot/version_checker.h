// The middle of the boot: asks the backend for the application information, decides between
// the maintenance notice, the network-error dialog, the client-upgrade dialog and the content
// update, shows the download progress on the preload view and hands the outcome back to the
// start-up component.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

#include "boot/rmt_app_info.h"
#include "boot/screens/simple_dialog_args.h"
#include "boot/version_check_host.h"
#include "foundation/singleton.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace Skarnel {

class VersionChecker : public KXCommon::Singleton<VersionChecker> {
public:
    float downloadTimeBegin = 0;
    float downloadTimeDelta = 0;
    float downloadSpeed = 0;

    // Told of every download progress step after the preload view (a terminal host draws it).
    std::function<void(std::int64_t downloaded, std::int64_t total)> progressListener;

    // The start-up component the check reports to; a new host starts a new check without a
    // record. The check stops where its host is gone.
    template <class H>
        requires std::is_base_of_v<kx::Component, H> && std::is_base_of_v<VersionCheckHost, H>
    void SetHost(H& host) {
        BindHost(kx::RefTo<kx::Component>(host), &host);
    }
    VersionCheckHost* inst() const { return m_hostObject ? m_host : nullptr; }
    // The fetched record; empty before it arrived.
    const std::optional<RmtAppInfo>& rmtAppInfo() const { return m_rmtAppInfo; }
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
    void BindHost(kx::Ref<kx::Component> object, VersionCheckHost* host);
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
    kx::Ref<kx::Component> m_hostObject;
    VersionCheckHost* m_host = nullptr;
    std::optional<RmtAppInfo> m_rmtAppInfo;
};

}  // namespace Skarnel
