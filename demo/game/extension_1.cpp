// Demo game code, module 1: the shop's items, read from a data asset of the content catalog and
// offered to the other modules as the "shop.items" service.
#include <memory>

#include <nlohmann/json.hpp>

#include "boot/aa_resources.h"
#include "demo/game/demo_services.h"
#include "foundation/game_context.h"
#include "platform/catalog/content_catalog_service.h"
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/property_codec.h"

namespace Demo {

// Load builds the new list in a local vector and moves it into m_items only after the last entry
// has passed, so a failure halfway changes nothing.
class ShopItems final : public IShopItems {
public:
    bool Load(const std::string& assetKey, std::string& error) override {
        auto asset = Skarnel::AAResources::LoadAsset(assetKey);
        if (!asset) {
            error = "the list data \"" + assetKey + "\" is missing from the content catalog";
            return false;
        }
        // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
        auto json = nlohmann::json::parse(asset->text(), nullptr, false);
        if (json.is_discarded()) {
            error = "the list data \"" + assetKey + "\" is not JSON";
            return false;
        }
        auto list = json.is_object() ? json.find("items") : json.end();
        // The order matters: list may be dereferenced only once it is known not to be the end
        // iterator.
        if (!json.is_object() || list == json.end() || !list->is_array()) {
            error = "the list data \"" + assetKey + "\" has no \"items\" array";
            return false;
        }
        std::vector<ShopItem> items;
        items.reserve(list->size());
        for (const auto& entry : *list) {
            // The size is tested before entry[0] and entry[1] are read, since indexing a const
            // array past its end is undefined.
            if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_number_integer()) {
                // Counts from 1: if the third entry is bad, two are already stored, so the message
                // says item 3.
                error = "the list data \"" + assetKey + "\": item " + std::to_string(items.size() + 1) +
                        " is not [name, price]";
                return false;
            }
            items.push_back({entry[0].get<std::string>(), entry[1].get<int>()});
        }
        m_items = std::move(items);
        return true;
    }
    // Returns the member itself, so a later successful Load invalidates references and iterators
    // into it.
    const std::vector<ShopItem>& items() const override { return m_items; }

private:
    std::vector<ShopItem> m_items;
};

struct Inventory : kx::Component {
    void Awake() override {
        // Registered with no items yet; whoever retrieves the service calls Load before reading
        // items().
        KXCommon::GameContext::Register<std::shared_ptr<IShopItems>>("shop.items", std::make_shared<ShopItems>());
    }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.Data.dll","provides":["Demo.Inventory"],
    "needs":["Demo.Core.dll","Orvanta.Common.dll"]})");

KX_EXTENSION_MAIN(host) {
    host->RegisterType<Demo::Inventory>("Demo.Inventory");
    return 0;
}
