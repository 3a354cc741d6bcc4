#include "platform/application.h"

#include "platform/engine.h"
#include "platform/log.h"

namespace kx {

namespace {
ApplicationState& App() { return Engine::Current().application(); }
}  // namespace

const std::string& Application::dataPath() { return App().dataPath; }
const std::string& Application::streamingAssetsPath() { return App().streamingAssetsPath; }
const std::string& Application::persistentDataPath() { return App().persistentDataPath; }
const std::string& Application::temporaryCachePath() { return App().temporaryCachePath; }
const std::string& Application::version() { return App().version; }
const std::string& Application::identifier() { return App().identifier; }
const std::string& Application::platform() { return App().platform; }
const std::string& Application::systemLanguage() { return App().systemLanguage; }
RuntimePlatform Application::platformKind() { return RuntimePlatformFromName(App().platform); }
const std::string& Application::cultureName() { return App().cultureName; }

RuntimePlatform RuntimePlatformFromName(std::string_view name) {
    if (name == "Android") return RuntimePlatform::Android;
    if (name == "IPhonePlayer") return RuntimePlatform::IPhonePlayer;
    if (name == "WindowsEditor") return RuntimePlatform::WindowsEditor;
    if (name == "OSXEditor") return RuntimePlatform::OSXEditor;
    return RuntimePlatform::Other;
}
NetworkReachability Application::internetReachability() { return App().reachability; }

void Application::OpenURL(const std::string& url) {
    App().openedUrls.push_back(url);
    Log::Info("Application.OpenURL: " + url);
}

void Application::Quit(int code) {
    auto& app = App();
    if (!app.quitRequested) app.quitCode = code;
    app.quitRequested = true;
}

bool Application::isQuitRequested() { return App().quitRequested; }

bool Application::isPlaying() {
    if (!Engine::HasCurrent()) return false;
    const auto& app = App();
    return !app.isEditor && !app.quitRequested;
}

int Screen::width() { return App().screenWidth; }
int Screen::height() { return App().screenHeight; }
Rect Screen::safeArea() { return App().safeArea; }

const std::string& SystemInfo::deviceUniqueIdentifier() { return App().deviceUniqueIdentifier; }
const std::string& SystemInfo::deviceModel() { return App().deviceModel; }
const std::string& SystemInfo::operatingSystem() { return App().operatingSystem; }

}  // namespace kx
