// Demo game code, module 4: the game's entry component, named by "Prefabs/AppLoadObjects".
// Once it starts the game code has taken over; after a few frames it ends the demo.
#include "platform/application.h"
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/property_codec.h"

namespace Demo {

struct GameMain : kx::Component {
    int m_QuitAfterFrames = 3;
    int frames = 0;

    void Start() override { kx::Log::Info("[Game] The game code runs"); }
    void Update() override {
        if (++frames == m_QuitAfterFrames) {
            kx::Log::Info("[Game] demo finished, quitting");
            kx::Application::Quit();
        }
    }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.Game.dll","provides":["Demo.GameMain"],
    "needs":["Demo.Core.dll","Demo.Data.dll","Demo.Level.dll","Demo.UI.dll"]})");

KX_EXTENSION_MAIN(host) {
    host->RegisterType<Demo::GameMain>("Demo.GameMain", [](kx::TypeBuilder<Demo::GameMain>& t) {
        t.Property("m_QuitAfterFrames", &Demo::GameMain::m_QuitAfterFrames);
    });
    return 0;
}
