// What the version check needs of the start-up component that hosts it: the preload view, the
// boot dialogs, quitting, and the outcome of each step. The start-up component implements it.
#pragma once

#include <functional>
#include <string>

#include "boot/hot_update_failed_reason.h"
#include "boot/screens/simple_dialog_args.h"
#include "platform/ref.h"

namespace Skarnel {

class RmtAppInfo;

namespace UI {
class PreloadView;
}

class VersionCheckHost {
public:
    using DialogCallback = std::function<void(UI::DialogCloseDetail)>;

    virtual ~VersionCheckHost() = default;

    virtual kx::Ref<UI::PreloadView> preloadView() const = 0;
    virtual void ShowNetErrorDialog(DialogCallback closeCallback) = 0;
    virtual void ShowServerMaintenanceDialog(const std::string& notice, const std::string& endTimeStr,
                                             DialogCallback closeCallback) = 0;
    virtual void ShowClientUpdateDialog(bool isForceUpdate, DialogCallback closeCallback) = 0;
    virtual void QuitApp() = 0;

    // The record the check fetched (the check keeps it).
    virtual void OnFetchAppInfoSuccess(const RmtAppInfo& result) = 0;
    virtual void OnHotUpdateFailed(HotUpdateFailedReason reason) = 0;
    virtual void OnHotUpdateSuccess() = 0;
};

}  // namespace Skarnel
