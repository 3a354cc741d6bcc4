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
#include "platform/component.h"

#include "request/i_request_sign_parameters.h"

namespace Skarnel {

class AppPreloader : public kx::Component {
public:
    using DialogCallback = std::function<void(UI::DialogCloseDetail)>;

    // The client facts the request signer puts into every signature.
    struct AndroidRSP : KXCommon::IRequestSignParameters {
        std::string clientVersion() const override;
        int distChannelId() const override;
        std::string operatingSystem() const override;
    };
    struct OtherRSP : AndroidRSP {};

    static inline std::string logTag = "[ALD]";

    // The cached instance, else the first active one in the scene (then cached).
    static kx::Ref<AppPreloader> inst();

    const std::optional<PreloadInfo>& preloadInfo() const { return m_preloadInfo; }
    kx::Ref<UI::PreloadView> preloadView() const { return m_preloadView; }
    const std::optional<RmtAppInfo>& rmtAppInfo() const { return m_rmtAppInfo; }
    std::optional<RmtAppInfo>& rmtAppInfo() { return m_rmtAppInfo; }
    // The tool-bar handlers; the age-tips state lives there.
    const std::shared_ptr<UI::PreloadToolBar>& toolBar() const { return m_toolBar; }
    bool isAgeTipsShown() const { return m_toolBar->isAgeTipsShown; }
    void isAgeTipsShown(bool value) { m_toolBar->isAgeTipsShown = value; }

    // What code loading reads from the content catalog; the catalog itself unless replaced.
    std::shared_ptr<HybridContent> hybridContent;

    void Start() override;

    void OnFetchAppInfoSuccess(RmtAppInfo result) { m_rmtAppInfo = std::move(result); }
    void OnHotUpdateFailed(HotUpdateFailedReason reason);
    void OnHotUpdateSuccess();
    void QuitApp();

    void ShowNetErrorDialog(DialogCallback closeCallback);
    void ShowServerMaintenanceDialog(const std::string& notice, const std::string& endTimeStr, DialogCallback closeCallback);
    void ShowClientUpdateDialog(bool isForceUpdate, DialogCallback closeCallback);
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
    std::optional<RmtAppInfo> m_rmtAppInfo;
    std::shared_ptr<UI::PreloadToolBar> m_toolBar = std::make_shared<UI::PreloadToolBar>();

    static kx::Ref<AppPreloader>& mInst() {
        static kx::Ref<AppPreloader> value;
        return value;
    }
};

}  // namespace Skarnel
