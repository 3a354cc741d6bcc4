// The start-up component: its start routine begins the whole boot (crash reporter, download
// cache, update history, test device, request client, preload view, version check). It owns
// the boot dialogs and, once the content is up to date, loads the game code and creates
// "AppLoadObjects".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "boot/hot_update_failed_reason.h"
#include "boot/hybrid_util.h"
#include "boot/preload_info.h"
#include "boot/rmt_app_info.h"
#include "boot/screens/preload_tool_bar.h"
#include "boot/screens/preload_view.h"
#include "boot/screens/simple_dialog_args.h"
#include "boot/version_check_host.h"
#include "platform/component.h"
#include "request/i_request_sign_parameters.h"

namespace Skarnel {

class AppPreloader : public kx::Component, public VersionCheckHost {
public:
    using VersionCheckHost::DialogCallback;

    // The client facts the request signer puts into every signature.
    struct AndroidRSP : KXCommon::IRequestSignParameters {
        std::string clientVersion() const override;
        int distChannelId() const override;
        std::string operatingSystem() const override;
    };
    struct OtherRSP : AndroidRSP {};

    static std::string logTag;

    // The cached instance, else the first active one in the scene (then cached).
    static kx::Ref<AppPreloader> inst();

    const std::optional<PreloadInfo>& preloadInfo() const { return m_preloadInfo; }
    kx::Ref<UI::PreloadView> preloadView() const override { return m_preloadView; }
    // The record the version check fetched and keeps.
    const std::optional<RmtAppInfo>& rmtAppInfo() const;
    // The tool-bar handlers; the age-tips state lives there.
    const std::shared_ptr<UI::PreloadToolBar>& toolBar() const { return m_toolBar; }
    bool isAgeTipsShown() const { return m_toolBar->isAgeTipsShown; }
    void isAgeTipsShown(bool value) { m_toolBar->isAgeTipsShown = value; }

    // What code loading reads from the content catalog; the catalog itself unless replaced.
    std::shared_ptr<HybridContent> hybridContent;

    void Start() override;

    void OnFetchAppInfoSuccess(const RmtAppInfo&) override {}
    void OnHotUpdateFailed(HotUpdateFailedReason reason) override;
    void OnHotUpdateSuccess() override;
    void QuitApp() override;

    void ShowNetErrorDialog(DialogCallback closeCallback) override;
    void ShowServerMaintenanceDialog(const std::string& notice, const std::string& endTimeStr,
                                     DialogCallback closeCallback) override;
    void ShowClientUpdateDialog(bool isForceUpdate, DialogCallback closeCallback) override;
    void ShowHotUpdateFailedDialog(DialogCallback closeCallback);
    void ShowRepairConfirmDialog(DialogCallback closeCallback);
    void ShowClientHotUpdateDialog(DialogCallback closeCallback);

    void HandleFeedbackBtnClick() { m_toolBar->HandleFeedbackBtnClick(); }
    void ShowFeedbackView() { m_toolBar->ShowFeedbackView(); }
    void HandleRepairBtnClick() { m_toolBar->HandleRepairBtnClick(); }
    void HandleAgeBtnClick() { m_toolBar->HandleAgeBtnClick(); }

    static void RegisterType();

private:
    kx::Routine StartRoutine();
    void InitServiceRequest();
    void SetIsTestDevice();
    void OnHotUpdateFailedDialogClose(UI::DialogCloseDetail detail);
    kx::Routine AfterHotUpdateSuccess();
    static void ShowDialog(UI::SimpleDialogArgs args);

    std::optional<PreloadInfo> m_preloadInfo;
    kx::Ref<UI::PreloadView> m_preloadView;
    std::shared_ptr<UI::PreloadToolBar> m_toolBar = std::make_shared<UI::PreloadToolBar>();
};

}  // namespace Skarnel
