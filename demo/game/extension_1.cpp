// Demo game code, module 1: the inventory, on top of the session.
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/property_codec.h"

namespace Demo {

struct Inventory : kx::Component {
    int m_Slots = 8;
    void Start() override { kx::Log::Info("[Game] inventory with " + std::to_string(m_Slots) + " slots"); }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.Data.dll","provides":["Demo.Inventory"],
    "needs":["Demo.Core.dll","Orvanta.Common.dll"]})");

KX_EXTENSION_MAIN(host) {
    host->RegisterType<Demo::Inventory>("Demo.Inventory", [](kx::TypeBuilder<Demo::Inventory>& t) {
        t.Property("m_Slots", &Demo::Inventory::m_Slots);
    });
    return 0;
}
