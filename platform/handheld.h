// The device's standard vibration (the engine's own call, without duration or strength);
// counted on the application state.
#pragma once

namespace kx {

class Handheld {
public:
    static void Vibrate();
};

}  // namespace kx
