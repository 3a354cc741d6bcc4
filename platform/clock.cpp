#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/engine.h"

namespace kx {

int64_t SystemWallClock::UtcNowMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemWallClock::LocalOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

double Time::time() { return Engine::Current().clock().time; }
double Time::deltaTime() { return Engine::Current().clock().deltaTime; }
double Time::unscaledTime() { return Engine::Current().clock().unscaledTime; }
double Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
double Time::realtimeSinceStartup() { return Engine::Current().clock().realtimeSinceStartup; }
int64_t Time::frameCount() { return Engine::Current().clock().frameCount; }
double Time::timeScale() { return Engine::Current().clock().timeScale; }
void Time::SetTimeScale(double scale) { Engine::Current().clock().timeScale = scale < 0 ? 0 : scale; }

bool Input::GetKeyDown(KeyCode key) { return Engine::Current().input().KeyDown(key); }
int Input::touchCount() { return Engine::Current().input().touches(); }

}  // namespace kx
