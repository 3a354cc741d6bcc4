// The real frame loop of kx-boot: fixed-rate frames on real time until the application asks
// to quit, the store is opened, a check ends the run or the time runs out, then the exit
// status the boot ended with.
#pragma once

#include <functional>
#include <optional>

#include "platform/engine.h"

namespace kx::bootapp {

enum class BootOutcome { HandedOver, QuitFromDialog, TimedOut, StoreOpened, DialogRepeated };

int ExitCodeOf(BootOutcome outcome);

struct FrameLoop {
    double fps = 60;
    double maxSeconds = 300;
    int framesAfterHandOver = 0;             // above 0: the run ends after that many frames past the hand-over
    std::function<double()> now;             // seconds, monotonic
    std::function<void(double)> sleepFor;    // seconds
    std::function<void()> afterFrame;        // terminal output, dialogs
    std::function<std::optional<BootOutcome>()> endsWith;  // after afterFrame: an outcome ends the run

    // Runs frames; the outcome is HandedOver when "AppLoadObjects" existed for at least one
    // frame before the quit request or framesAfterHandOver frames have run past the hand-over,
    // StoreOpened when an address was opened before the hand-over (the upgrade leaves for the
    // store). A quit request sends the application-quit hooks before the run ends.
    BootOutcome Run(Engine& engine);
};

// A loop on the steady clock that really sleeps between frames.
FrameLoop RealtimeLoop(double fps, double maxSeconds);

}  // namespace kx::bootapp
