// Demo game code, module 0: the player session.
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/property_codec.h"

namespace Demo {

struct Session : kx::Component {
    std::string m_PlayerName = "guest";
    void Start() override { kx::Log::Info("[Game] session of " + m_PlayerName); }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.Core.dll","provides":["Demo.Session"],
    "needs":["Orvanta.Common.dll","Orvanta.Framework.dll","AppPreload.dll"]})");

KX_EXTENSION_MAIN(host) {
    host->RegisterType<Demo::Session>("Demo.Session", [](kx::TypeBuilder<Demo::Session>& t) {
        t.Property("m_PlayerName", &Demo::Session::m_PlayerName);
    });
    return 0;
}
