// The static fronts of the current engine's services (clocks, input, application, screen,
// device, settings, preferences, resources, wall clock, objects). The services themselves never
// reach the engine: this file alone joins the two.
#include "platform/engine.h"

#include "platform/application.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/resources.h"

namespace kx {

namespace {
// These helpers look the engine up on every call instead of caching a reference, so the fronts
// follow a change of current engine.
FrameClock& Clock() { return Engine::Current().clock(); }
ApplicationState& App() { return Engine::Current().application(); }
Preferences& Prefs() { return Engine::Current().preferences(); }
ResourceStore& Store() { return Engine::Current().resources(); }
}  // namespace

double Time::time() { return Clock().time; }
double Time::deltaTime() { return Clock().deltaTime; }
double Time::unscaledTime() { return Clock().unscaledTime; }
double Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return Clock().realtimeSinceStartup; }
int64_t Time::frameCount() { return Clock().frameCount; }
double Time::timeScale() { return Clock().timeScale; }
// A negative scale is stored as 0: SetTimeScale(-0.5) gives 0, while 2 stays 2, as there is no
// upper limit.
void Time::SetTimeScale(double scale) { Clock().timeScale = scale < 0 ? 0 : scale; }

// The static front and the instance method share one class, and C++ forbids a static and a
// non-static overload with the same parameters, hence GetKeyDown here and KeyDown on the instance.
bool Input::GetKeyDown(KeyCode key) { return Engine::Current().input().KeyDown(key); }
int Input::touchCount() { return Engine::Current().input().touches(); }

// The string fronts return references into the engine's application state, so a caller that needs
// the text beyond that engine's life must copy it.
const std::string& Application::dataPath() { return App().dataPath; }
const std::string& Application::streamingAssetsPath() { return App().streamingAssetsPath; }
const std::string& Application::persistentDataPath() { return App().persistentDataPath; }
const std::string& Application::temporaryCachePath() { return App().temporaryCachePath; }
const std::string& Application::version() { return App().version; }
const std::string& Application::identifier() { return App().identifier; }
const std::string& Application::platform() { return App().platform; }
const std::string& Application::systemLanguage() { return App().systemLanguage; }
// Worked out from the platform name on each call, so it cannot disagree with platform().
RuntimePlatform Application::platformKind() { return RuntimePlatformFromName(App().platform); }
const std::string& Application::cultureName() { return App().cultureName; }
NetworkReachability Application::internetReachability() { return App().reachability; }

// No browser is started here: the address is appended to openedUrls, in call order with repeats
// kept, and logged.
void Application::OpenURL(const std::string& url) {
    App().openedUrls.push_back(url);
    Log::Info("Application.OpenURL: " + url);
}

// Only records the request and returns, so the caller's next statements still run. The first call
// decides the exit code: Quit(3) followed by Quit(0) leaves quitCode at 3.
void Application::Quit(int code) {
    auto& app = App();
    if (!app.quitRequested) app.quitCode = code;
    app.quitRequested = true;
}

bool Application::isQuitRequested() { return App().quitRequested; }

// Can be asked without an engine, and then answers false. With one, it turns false as soon as a
// quit is requested, even if the current frame is still running.
bool Application::isPlaying() {
    if (!Engine::HasCurrent()) return false;
    const auto& app = App();
    return !app.isEditor && !app.quitRequested;
}

// Screen and device values are read from the application state, not queried from a display or the
// system, so they are whatever was stored there.
int Screen::width() { return App().screenWidth; }
int Screen::height() { return App().screenHeight; }
Rect Screen::safeArea() { return App().safeArea; }

const std::string& SystemInfo::deviceUniqueIdentifier() { return App().deviceUniqueIdentifier; }
const std::string& SystemInfo::deviceModel() { return App().deviceModel; }
const std::string& SystemInfo::operatingSystem() { return App().operatingSystem; }

AppSettings& AppSettings::Current() { return Engine::Current().settings(); }

// As with input, the instance methods carry a different name (GetIntValue, SaveFile) because the
// static fronts live in the same class. The caller's fallback is passed through unchanged.
int Preferences::GetInt(std::string_view key, int fallback) { return Prefs().GetIntValue(key, fallback); }
float Preferences::GetFloat(std::string_view key, float fallback) { return Prefs().GetFloatValue(key, fallback); }
std::string Preferences::GetString(std::string_view key, std::string_view fallback) { return Prefs().GetStringValue(key, fallback); }
void Preferences::SetInt(std::string_view key, int value) { Prefs().SetIntValue(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Prefs().SetFloatValue(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) { Prefs().SetStringValue(key, value); }
bool Preferences::HasKey(std::string_view key) { return Prefs().HasKeyValue(key); }
void Preferences::DeleteKey(std::string_view key) { Prefs().DeleteKeyValue(key); }
void Preferences::DeleteAll() { Prefs().DeleteAllValues(); }
bool Preferences::Save() { return Prefs().SaveFile(); }

std::optional<std::string> Resources::LoadText(std::string_view path) { return Store().Text(path); }
std::optional<std::string> Resources::LoadBytes(std::string_view path) { return Store().Bytes(path); }
// The result shares ownership, so a template the caller holds stays valid even if the store lets
// go of it.
std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(std::string_view path) { return Store().Template(path); }
void Resources::RegisterText(std::string path, std::string text) { Store().AddText(std::move(path), std::move(text)); }
void Resources::RegisterTemplate(std::string path, std::shared_ptr<const ObjectTemplate> tmpl) {
    Store().AddTemplate(std::move(path), std::move(tmpl));
}

// Without an engine the system clock answers.
DateTime DateTime::UtcNow() {
    // The second value is the offset from UTC in minutes, which is 0 here by definition.
    if (Engine::HasCurrent()) return {Engine::Current().wallClock().UtcNowMilliseconds(), 0};
    return {SystemWallClock().UtcNowMilliseconds(), 0};
}

// The milliseconds stay in UTC and the local offset travels beside them. If the clock reports an
// offset of 120, Now gives the same milliseconds as UtcNow would at that instant, paired with 120
// instead of 0.
DateTime DateTime::Now() {
    if (Engine::HasCurrent()) {
        // Time and offset come from the same clock, so one set through SetWallClock controls both.
        auto& c = Engine::Current().wallClock();
        return {c.UtcNowMilliseconds(), c.LocalOffsetMinutes()};
    }
    SystemWallClock c;
    return {c.UtcNowMilliseconds(), c.LocalOffsetMinutes()};
}

// The current engine's culture; without an engine the invariant form.
std::string DateTime::ToShortDateString() const {
    // HasCurrent is tested first because App() needs an engine. The string_view cast gives both
    // branches one type; without it the conditional would build a std::string copy of the culture
    // name.
    return ToString(ShortDatePattern(Engine::HasCurrent() ? std::string_view(App().cultureName) : ""));
}

Ref<GameObject> GameObject::Create(std::string name) { return Engine::Current().CreateObject(std::move(name)); }

// The reference does not say which engine holds the object, so call these while that engine is the
// current one.
void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
void Destroy(Component& component) { Engine::Current().Destroy(component); }

}  // namespace kx
