// Frame clocks and the wall clock. Frame clocks advance in Engine::Step; the wall clock
// (UTC now and the local zone offset) is injectable so tests can fix the date.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kx {

// Time waits and tween ends compare within this many seconds, so sums of frame steps that
// fall a rounding error short still reach their end.
inline constexpr double kTimeEpsilon = 1e-6;

struct FrameClock {
    double time = 0;               // scaled game time
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;
    double timeScale = 1;
};

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual int64_t UtcNowMilliseconds() const = 0;
    virtual int LocalOffsetMinutes() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    int64_t UtcNowMilliseconds() const override;
    int LocalOffsetMinutes() const override;
};

// A wall clock for tests: set or advance it by hand.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(int64_t utcMilliseconds = 0, int offsetMinutes = 0)
        : m_now(utcMilliseconds), m_offset(offsetMinutes) {}
    int64_t UtcNowMilliseconds() const override { return m_now; }
    int LocalOffsetMinutes() const override { return m_offset; }
    void Set(int64_t utcMilliseconds) { m_now = utcMilliseconds; }
    void Advance(int64_t milliseconds) { m_now += milliseconds; }
    void SetOffset(int minutes) { m_offset = minutes; }

private:
    int64_t m_now;
    int m_offset;
};

// Static view of the current engine's frame clock.
class Time {
public:
    static double time();
    static double deltaTime();
    static double unscaledTime();
    static double unscaledDeltaTime();
    static double realtimeSinceStartup();
    static int64_t frameCount();
    static double timeScale();
    static void SetTimeScale(double scale);
};

}  // namespace kx
