/*
 * Forwards haptic calls to one lazily created implementation. The switch is tested before Impl(),
 * so while it is off nothing is created.
 */
#include "foundation/taptic_engine.h"

#include "foundation/android_taptic_engine.h"

namespace KXCommon {

bool TapticEngine::enable = true;
std::string TapticEngine::logTag = "taptic";
std::unique_ptr<ITapticEngine> TapticEngine::impl;

// Creates only when impl is empty, so an implementation already placed there is kept.
ITapticEngine& TapticEngine::Impl() {
    if (!impl) impl = std::make_unique<AndroidTapticEngine>();
    return *impl;
}

void TapticEngine::Notification(NotificationFeedback feedback) {
    if (enable) Impl().Notification(feedback);
}

void TapticEngine::Impact(ImpactFeedback feedback) {
    if (enable) Impl().Impact(feedback);
}

void TapticEngine::Selection() {
    if (enable) Impl().Selection();
}

}  // namespace KXCommon
