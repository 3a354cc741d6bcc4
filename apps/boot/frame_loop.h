// The real frame loop of kx-boot: fixed-rate frames on real time until the application asks
// to quit or the time runs out, then the exit status the boot ended with.
#pragma once

#include <functional>

#include "platform/engine.h"

namespace kx::bootapp {

enum class BootOutcome { HandedOver, QuitFromDialog, TimedOut };

int ExitCodeOf(BootOutcome outcome);

struct FrameLoop {
    double fps = 60;
    double maxSeconds = 300;
    std::function<double()> now;             // seconds, monotonic
    std::function<void(double)> sleepFor;    // seconds
    std::function<void()> afterFrame;        // terminal output, dialogs

    // Runs frames; the outcome is HandedOver when "AppLoadObjects" existed for at least one
    // frame before the quit request.
    BootOutcome Run(Engine& engine);
};

// A loop on the steady clock that really sleeps between frames.
FrameLoop RealtimeLoop(double fps, double maxSeconds);

}  // namespace kx::bootapp
