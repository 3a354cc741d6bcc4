/*
 * Registers the boot's component types and loads the first scene through a builder callback that
 * LoadScene is given. The start-up component is added by its registered name, so the types have to
 * be registered before the scene is built. The callback hands the new component back through a
 * captured Ref, which BuildFirstScene checks and returns.
 */
#include "apps/boot/first_scene.h"

#include <mutex>

#include "boot/screens/screen_types.h"
#include "boot/screens/simple_ui_manager.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "sdk/adapters/sdk_startup.h"
#include "ui/ui_types.h"

namespace kx::bootapp {

void RegisterBootTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        Skarnel::UI::RegisterScreenTypes();
        Skarnel::AppPreloader::RegisterType();
        Orvanta::UI::RegisterUITypes();  // the game code's templates name the framework's types
    });
}

kx::Ref<Skarnel::AppPreloader> BuildFirstScene(Skarnel::UI::PreloadScreenServices services) {
    RegisterBootTypes();
    // Has to come before LoadScene: the registrations queued here run right after the next load.
    KXCore::SDK::Adapters::AddStartupRegistrations();
    kx::Ref<Skarnel::AppPreloader> preloader;
    kx::Engine::Current().LoadScene(kFirstSceneName, [&] {
        auto canvas = kx::GameObject::Create("Canvas");
        canvas->AddComponent<kx::RectTransform>();
        canvas->AddComponent<kx::Canvas>();
        auto manager = canvas->AddComponent<Skarnel::UI::SimpleUIManager>();
        manager->viewRoot = kx::RefTo(canvas->transform());
        manager->services = std::move(services);

        auto go = kx::GameObject::Create("AppPreloader");
        if (go->AddComponent("Skarnel.AppPreloader")) preloader = go->GetComponent<Skarnel::AppPreloader>();
    });
    // Still null when the name lookup in the callback added nothing; main turns the throw into
    // exit status 2.
    if (!preloader) throw kx::IoError("the start-up component Skarnel.AppPreloader is not available");
    return preloader;
}

}  // namespace kx::bootapp
