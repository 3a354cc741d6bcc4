// Haptic feedback for the game code: notifications, impacts and a selection tick, played by
// the process-wide implementation (the Android one) unless switched off.
#pragma once

#include <memory>
#include <string>

#include "foundation/i_taptic_engine.h"

namespace KXCommon {

class TapticEngine {
public:
    static bool enable;
    static std::string logTag;
    static std::unique_ptr<ITapticEngine> impl;  // an AndroidTapticEngine once first used

    static void Notification(NotificationFeedback feedback);
    static void Impact(ImpactFeedback feedback);
    static void Selection();

private:
    static ITapticEngine& Impl();
};

}  // namespace KXCommon
