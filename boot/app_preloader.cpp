/*
 * Prepares the boot in one start routine, then hands control to VersionChecker and from there on
 * acts as its host. The checker calls back to show dialogs, to report a failed content update or
 * to report success. After a failure the user's answer either restarts the update or quits. After
 * success the game code is loaded first and the first game object is created from a template in
 * the content.
 */
#include "boot/app_preloader.h"

#include <exception>

#include "boot/aa_hot_update_manager.h"
#include "boot/aa_resources.h"
#include "boot/bugly_manager.h"
#include "boot/catalog_hybrid_content.h"
#include "boot/dist_channel.h"
#include "boot/preload_const.h"
#include "boot/preload_language.h"
#include "boot/preload_user_attribute.h"
#include "boot/repair_util.h"
#include "boot/screens/simple_ui_manager.h"
#include "boot/version_checker.h"
#include "platform/application.h"
#include "platform/debug_console.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_registry.h"
#include "request/data_compressor.h"
#include "request/request_signer.h"
#include "request/service_request.h"

namespace Skarnel {

using UI::DialogCloseDetail;
using UI::SimpleDialogArgs;

std::string AppPreloader::AndroidRSP::clientVersion() const { return kx::Application::version(); }
int AppPreloader::AndroidRSP::distChannelId() const { return static_cast<int>(DistChannel::Channel::CHANNEL_QUILLON); }
std::string AppPreloader::AndroidRSP::operatingSystem() const { return PreloadConst::GetOS(); }

std::string AppPreloader::logTag = "[ALD]";

namespace {
kx::Ref<AppPreloader> g_inst;  // the cached instance
}  // namespace

kx::Ref<AppPreloader> AppPreloader::inst() {
    // While nothing has been found the reference stays empty, so the next call searches again.
    if (!g_inst) g_inst = kx::Engine::Current().FindFirstObjectOfType<AppPreloader>();
    return g_inst;
}

const std::optional<RmtAppInfo>& AppPreloader::rmtAppInfo() const { return VersionChecker::Instance().rmtAppInfo(); }

void AppPreloader::RegisterType() { kx::TypeRegistry::Instance().Register<AppPreloader>("Skarnel.AppPreloader"); }

void AppPreloader::Start() {
    // A replacement has to be assigned before Start runs; one already set is kept.
    if (!hybridContent) hybridContent = std::make_shared<CatalogHybridContent>();
    StartCoroutine(StartRoutine());
}

// The order matters: the test device flag is worked out from the preload info, and the request
// client, the catalog logging and the debug console all depend on that flag. The version check
// comes last, when the request defaults and the view are in place.
kx::Routine AppPreloader::StartRoutine() {
    BuglyManager::Instance().InitBuglySDK("Unknown");
    KXCommon::RepairUtil::TryClearAABundleCache(false);
    co_await AAHotUpdateManager::CheckUpdateHistory();

    try {
        m_preloadInfo = PreloadInfo::Load();
    } catch (const std::exception& e) {
        // Missing or unreadable preload info does not stop the boot; SetIsTestDevice then leaves
        // the flag as it was.
        m_preloadInfo.reset();
        kx::Log::Info(logTag + " Load preloadInfo exception, " + e.what());
    }
    SetIsTestDevice();
    InitServiceRequest();
    AAResources::logEnabled = PreloadUserAttribute::isTestDevice;
    if (PreloadUserAttribute::isTestDevice)
        if (auto* console = kx::DebugConsole::Current()) console->AddOptionContainer(*this, "AppPreloader");

    // Without a screens manager the boot goes on with an empty preload view.
    if (auto manager = UI::SimpleUIManager::main()) {
        m_preloadView = manager->ShowView<UI::PreloadView>(UI::SimpleUIManager::LoadViewTemplate("PreloadView"));
        m_toolBar->preloadView = m_preloadView;
        manager->toolBar = m_toolBar;
    } else {
        kx::Log::Error(logTag + " no screens manager for the preload view");
    }
    PreloadUserAttribute::IsConfirmUserProtocol(true);
    // The host is set before Startup because the checker reports its results to it.
    VersionChecker::Instance().SetHost(*this);
    VersionChecker::Instance().Startup();
}

void AppPreloader::SetIsTestDevice() {
    if (m_preloadInfo) PreloadUserAttribute::isTestDevice = m_preloadInfo->IsTestDevice(PreloadUserAttribute::GetDeviceIdOrIDFA());
}

// Sets static defaults shared by service requests. debugOn copies the test device flag at this
// moment, so a later change of the flag does not reach it.
void AppPreloader::InitServiceRequest() {
    auto rsp = std::make_shared<AndroidRSP>();
    // A function rather than a fixed string, so the address is worked out when it is asked for.
    KXCommon::ServiceRequest::defaultUrlFunc = [] { return PreloadConst::GetRequestUrl(); };
    KXCommon::ServiceRequest::debugOn = PreloadUserAttribute::isTestDevice;
    KXCommon::ServiceRequest::defaultSigner = std::make_shared<KXCommon::RequestSigner>(rsp);
    auto compressor = std::make_shared<KXCommon::DataCompressor>();
    compressor->Init();
    KXCommon::ServiceRequest::defaultCompressor = compressor;
}

// When there is no screens manager the arguments are dropped after the log line, and the close
// callback is not called from here.
void AppPreloader::ShowDialog(SimpleDialogArgs args) {
    if (auto manager = UI::SimpleUIManager::main()) {
        manager->ShowDialog(std::move(args));
    } else {
        kx::Log::Error(logTag + " no screens manager for the dialog \"" + args.content + "\"");
    }
}

namespace {

// The content is finished text, while the button labels are localization keys. An empty cancelKey
// leaves only the confirm button. One callback serves both buttons and tells them apart by its
// DialogCloseDetail.
SimpleDialogArgs Dialog(std::string content, std::string_view confirmKey, std::string_view cancelKey,
                        AppPreloader::DialogCallback callback) {
    SimpleDialogArgs args;
    args.content = std::move(content);
    args.confirmBtnText = SimpleL10n::GetLocalization(confirmKey);
    if (!cancelKey.empty()) {
        args.needCancelBtn = true;
        args.cancelBtnText = SimpleL10n::GetLocalization(cancelKey);
    }
    args.closeCallback = std::move(callback);
    return args;
}

}  // namespace

void AppPreloader::ShowNetErrorDialog(DialogCallback closeCallback) {
    ShowDialog(Dialog(SimpleL10n::GetLocalization("net_error"), "try_again", "version_exit", std::move(closeCallback)));
}

// The notice is shown as it is passed in, without localization, and the only button is the exit
// one.
void AppPreloader::ShowServerMaintenanceDialog(const std::string& notice, const std::string& endTimeStr,
                                               DialogCallback closeCallback) {
    auto args = Dialog(notice, "version_exit", "", std::move(closeCallback));
    args.subContent = endTimeStr;
    ShowDialog(std::move(args));
}

// A forced update offers "version_exit" beside the update button, an optional one "version_later".
// Only the texts differ here; what a refusal leads to is up to the callback.
void AppPreloader::ShowClientUpdateDialog(bool isForceUpdate, DialogCallback closeCallback) {
    ShowDialog(Dialog(SimpleL10n::GetLocalization(isForceUpdate ? "version_upgrade_tips3" : "version_upgrade_tips1"),
                      "btn_update", isForceUpdate ? "version_exit" : "version_later", std::move(closeCallback)));
}

void AppPreloader::ShowHotUpdateFailedDialog(DialogCallback closeCallback) {
    ShowDialog(Dialog(SimpleL10n::GetLocalization("res_update_failed"), "try_again", "version_exit", std::move(closeCallback)));
}

void AppPreloader::ShowRepairConfirmDialog(DialogCallback closeCallback) {
    auto args = Dialog(SimpleL10n::GetLocalization("repair_tips"), "battle_btn_sure", "battle_btn_cancel",
                       std::move(closeCallback));
    args.title = SimpleL10n::GetLocalization("repair_btn");
    ShowDialog(std::move(args));
}

void AppPreloader::ShowClientHotUpdateDialog(DialogCallback closeCallback) {
    ShowDialog(Dialog(SimpleL10n::GetLocalization("resource_loading_failed"), "battle_menu_btn_closed", "",
                      std::move(closeCallback)));
}

// The reason reaches only the log; the user sees the same dialog for each one. The callback
// captures this, so the component has to outlive the dialog.
void AppPreloader::OnHotUpdateFailed(HotUpdateFailedReason reason) {
    kx::Log::Info(kx::Format("{0} content update failed: {1}", logTag, static_cast<int>(reason)));
    ShowHotUpdateFailedDialog([this](DialogCloseDetail d) { OnHotUpdateFailedDialogClose(d); });
}

void AppPreloader::OnHotUpdateFailedDialogClose(DialogCloseDetail detail) {
    if (detail == DialogCloseDetail::Confirm) VersionChecker::Instance().StartHotUpdateAgain();
    else QuitApp();
}

// The host callback is a plain function, so the loading runs on as a coroutine of this component.
void AppPreloader::OnHotUpdateSuccess() { StartCoroutine(AfterHotUpdateSuccess()); }

void AppPreloader::QuitApp() { kx::Application::Quit(); }

kx::Routine AppPreloader::AfterHotUpdateSuccess() {
    // Empty means that nothing has failed so far. An exception while loading the code and a
    // missing template both put their text here, so they share one log line and one dialog.
    std::string failure;
    try {
        co_await HybridUtil::LoadMetadataForAOTAssemblies(hybridContent);
        co_await HybridUtil::LoadHotfixDll(true, hybridContent);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    std::shared_ptr<const kx::ObjectTemplate> tmpl;
    // The template is not even requested when the code failed to load.
    if (failure.empty()) {
        co_await kx::NextFrame{};
        tmpl = AAResources::LoadAssetPrefab(PreloadConst::GetAppLoadObjectsPath());
        if (!tmpl) failure = "no template " + PreloadConst::GetAppLoadObjectsPath();
    }
    if (!failure.empty()) {
        kx::Log::Error(logTag + " game code cannot be loaded: " + failure);
        // Ignores how the dialog was closed: without the game code there is nothing to go on with,
        // so every answer quits.
        ShowClientHotUpdateDialog([this](DialogCloseDetail) { QuitApp(); });
        co_return;
    }
    auto go = tmpl->Instantiate();
    go->SetName("AppLoadObjects");
}

}  // namespace Skarnel
