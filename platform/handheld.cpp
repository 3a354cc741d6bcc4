/*
 * Adds one to the current engine's vibration count per call.
 */
#include "platform/handheld.h"

#include "platform/application.h"
#include "platform/engine.h"

namespace kx {

void Handheld::Vibrate() { ++Engine::Current().application().handheldVibrations; }

}  // namespace kx
