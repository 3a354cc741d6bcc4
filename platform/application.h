// Application and device information: paths, version and identifier, platform, language,
// network reachability, screen and safe area, device id; open URL and quit are recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace kx {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// The kinds of platform that code branches on, from ApplicationState::platform: "Android",
// "IPhonePlayer", "WindowsEditor", "OSXEditor"; any other name is Other.
enum class RuntimePlatform { Android, IPhonePlayer, WindowsEditor, OSXEditor, Other };
RuntimePlatform RuntimePlatformFromName(std::string_view name);

struct ApplicationState {
    std::string dataPath;
    std::string streamingAssetsPath;
    std::string persistentDataPath;
    std::string temporaryCachePath;
    std::string version = "1.0.0";
    std::string identifier = "com.kx.game";
    std::string productName = "kx";
    std::string platform = "Android";
    std::string systemLanguage = "ChineseSimplified";
    std::string cultureName = "zh-CN";  // the current culture: date forms
    std::string operatingSystem = "Android OS 13 / API-33";
    std::string deviceModel = "kx-headless";
    std::string deviceUniqueIdentifier = "00000000000000000000000000000000";
    NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
    int screenWidth = 1080;
    int screenHeight = 1920;
    Rect safeArea{0, 0, 1080, 1920};  // y measured from the top
    bool isEditor = false;

    std::vector<std::string> openedUrls;
    bool quitRequested = false;
    int handheldVibrations = 0;  // Handheld::Vibrate calls
    int quitCode = 0;
};

// Static view of the current engine's application state.
class Application {
public:
    static const std::string& dataPath();
    static const std::string& streamingAssetsPath();
    static const std::string& persistentDataPath();
    static const std::string& temporaryCachePath();
    static const std::string& version();
    static const std::string& identifier();
    static const std::string& platform();
    static const std::string& systemLanguage();
    static RuntimePlatform platformKind();
    static const std::string& cultureName();
    static NetworkReachability internetReachability();
    static bool IsReachable() { return internetReachability() != NetworkReachability::NotReachable; }
    static void OpenURL(const std::string& url);
    static void Quit(int code = 0);
    static bool isQuitRequested();
    // True while an engine runs outside editor mode and no quit is under way.
    static bool isPlaying();
};

class Screen {
public:
    static int width();
    static int height();
    static Rect safeArea();
};

class SystemInfo {
public:
    static const std::string& deviceUniqueIdentifier();
    static const std::string& deviceModel();
    static const std::string& operatingSystem();
};

}  // namespace kx
