// The first scene of the boot: a canvas with the preload screens' manager and the object that
// carries the start-up component, which begins the boot when it starts.
#pragma once

#include "boot/app_preloader.h"
#include "boot/screens/preload_screen_services.h"

namespace kx::bootapp {

// The boot's component types (preload screens, start-up component) and the UI framework's,
// which the game code's templates name; safe to call again.
void RegisterBootTypes();

inline constexpr const char* kFirstSceneName = "Boot";

// Loads the first scene of the current engine: the screens' manager gets services; the start-up
// component is created by its registered name. The SDK adapters' start-up registrations run once,
// right after this load.
kx::Ref<Skarnel::AppPreloader> BuildFirstScene(Skarnel::UI::PreloadScreenServices services);

}  // namespace kx::bootapp
