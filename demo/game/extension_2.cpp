// Demo game code, module 2: the level.
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/property_codec.h"

namespace Demo {

struct Level : kx::Component {
    int m_Stage = 1;
    void Start() override { kx::Log::Info("[Game] level " + std::to_string(m_Stage)); }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.Level.dll","provides":["Demo.Level"],
    "needs":["Demo.Data.dll","Kx.Engine.Core.dll"]})");

KX_EXTENSION_MAIN(host) {
    host->RegisterType<Demo::Level>("Demo.Level", [](kx::TypeBuilder<Demo::Level>& t) {
        t.Property("m_Stage", &Demo::Level::m_Stage);
    });
    return 0;
}
