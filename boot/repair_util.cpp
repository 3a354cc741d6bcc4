#include "boot/repair_util.h"

#include <filesystem>

#include "boot/aa_hot_update_manager.h"
#include "boot/aa_resources.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace KXCommon {

const std::string RepairUtil::saveKey = "isAgainClearAABundleCache";

void RepairUtil::TryClearAABundleCache(bool isForce) {
    if (kx::Preferences::GetInt(saveKey, 0) != 1 && !isForce) return;
    if (Skarnel::AAResources::Service().ClearCache()) {
        kx::Preferences::SetInt(saveKey, 0);
        kx::Log::Info("isClearAABundleCache success");
    } else {
        kx::Preferences::SetInt(saveKey, 1);
        kx::Log::Info("isClearAABundleCache fail");
    }
    kx::Preferences::Save();
}

void RepairUtil::ClearAACatalogs() {
    const std::string& historyKey = Skarnel::AAHotUpdateManager::updateHistoryKey;
    if (kx::Preferences::HasKey(historyKey)) {
        kx::Preferences::DeleteKey(historyKey);
        kx::Preferences::Save();
    }
    std::string path = Skarnel::AAResources::Service().CatalogCachePath();
    kx::Log::Info("ClearAACatalogs path:" + path);
    // A folder that cannot even be looked at (a link loop, say) counts as a failed delete.
    std::error_code ec;
    auto status = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::status_known(status)) ec.clear();  // not found is no failure
    bool present = std::filesystem::exists(status);
    if (present) std::filesystem::remove_all(path, ec);
    if (ec)
        kx::Log::Error("ClearAACatalogs error:" + ec.message());
    else if (present)
        kx::Log::Info("ClearAACatalogs Directory.Delete");
    // The next start finds whatever is left and downloads again.
    kx::Application::Quit();
}

}  // namespace KXCommon
