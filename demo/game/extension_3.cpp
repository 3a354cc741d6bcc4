// Demo game code, module 3: the head-up display.
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/property_codec.h"
#include "platform/shader.h"

namespace Demo {

struct Hud : kx::Component {
    std::string m_Title = "KX";
    void Start() override { kx::Log::Info("[Game] hud " + m_Title); }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.UI.dll","provides":["Demo.Hud"],
    "needs":["Demo.Level.dll","Orvanta.UI.dll"]})");

KX_EXTENSION_MAIN(host) {
    kx::Shader::Register("Demo/UIBlur", {"_MainTex"});  // the blur of "Prefabs/BlurModalOverlay"
    host->RegisterType<Demo::Hud>("Demo.Hud", [](kx::TypeBuilder<Demo::Hud>& t) {
        t.Property("m_Title", &Demo::Hud::m_Title);
    });
    return 0;
}
