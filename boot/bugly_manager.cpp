#include "boot/bugly_manager.h"

#include "platform/app_settings.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace Skarnel {

const std::string BuglyManager::androidAppIdKey = "BuglyAndroidAppId";
const std::string BuglyManager::iosAppIdKey = "BuglyIosAppId";
kx::Ref<BuglyManager> BuglyManager::s_Instance;

BuglyManager& BuglyManager::Instance() {
    if (!s_Instance) {
        auto go = kx::GameObject::Create("BuglyManager");
        s_Instance = go->AddComponent<BuglyManager>();
    }
    return *s_Instance;
}

void BuglyManager::InitBuglySDK(const std::string& userID) {
    auto appId = kx::AppSettings::Current().Get(androidAppIdKey);
    if (!appId || appId->empty()) {
        kx::Log::Error("The crash reporter is not started: the setting " + androidAppIdKey + " is missing");
        return;
    }
    reporter->SetDebugMode(false);
    reporter->Init(*appId);
    SetUserId(userID);
    reporter->EnableExceptionHandler();
    reporter->Log(kx::CrashLogLevel::Info, "Init the bugly sdk");
}

void BuglyManager::SetUserId(const std::string& userId) { reporter->SetUserId(userId); }

}  // namespace Skarnel
