/*
 * Drives the engine at a fixed rate and decides why the run ends. Each pass steps the engine,
 * calls afterFrame, then tests the endings in a fixed order: quit, hand-over count, opened
 * address, endsWith, time limit. The first that holds wins, and ExitCodeOf maps it to the process
 * status.
 */
#include "apps/boot/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/application.h"

namespace kx::bootapp {

int ExitCodeOf(BootOutcome outcome) {
    switch (outcome) {
        case BootOutcome::HandedOver: return 0;
        case BootOutcome::QuitFromDialog: return 3;
        case BootOutcome::TimedOut: return 4;
        case BootOutcome::StoreOpened: return 5;
        case BootOutcome::DialogRepeated: return 6;
    }
    return 4;
}

BootOutcome FrameLoop::Run(Engine& engine) {
    const double frame = 1.0 / fps;
    const double start = now();
    engine.SetRealtimeSource([this, start] { return now() - start; });
    double last = start;
    double next = start;
    int handedOverFrames = 0;
    for (;;) {
        double t = now();
        // After a stall of 2 s the engine advances by 0.25 s only; last still moves to t, so the
        // rest is dropped and not made up later.
        engine.Step(std::clamp(t - last, 0.0, 0.25));
        last = t;
        if (afterFrame) afterFrame();
        if (engine.FindObject("AppLoadObjects")) ++handedOverFrames;
        if (Application::isQuitRequested()) {
            engine.SendApplicationQuit();
            // The quitting frame is counted too, so above 1 means the object already existed in an
            // earlier frame.
            return handedOverFrames > 1 ? BootOutcome::HandedOver : BootOutcome::QuitFromDialog;
        }
        // The frame that made the object is the hand-over; the count starts after it.
        if (framesAfterHandOver > 0 && handedOverFrames > framesAfterHandOver) return BootOutcome::HandedOver;
        if (handedOverFrames == 0 && !engine.application().openedUrls.empty()) return BootOutcome::StoreOpened;
        if (endsWith)
            if (auto outcome = endsWith()) return *outcome;
        if (now() - start >= maxSeconds) return BootOutcome::TimedOut;
        next += frame;
        double wait = next - now();
        if (wait > 0) sleepFor(wait);
        else next = now();
    }
}

FrameLoop RealtimeLoop(double fps, double maxSeconds) {
    FrameLoop loop;
    loop.fps = fps;
    loop.maxSeconds = maxSeconds;
    loop.now = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    loop.sleepFor = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
    return loop;
}

}  // namespace kx::bootapp
