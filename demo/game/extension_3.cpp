// Demo game code, module 3: the head-up display. The player service of module 0 is injected
// into it from the game context; it keeps the coin widget showing the player's coins.
#include <memory>

#include "demo/game/demo_services.h"
#include "foundation/game_context.h"
#include "foundation/reflection_mapper.h"
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/property_codec.h"
#include "platform/shader.h"
#include "platform/ui/text.h"
#include "ui/ui_manager.h"
#include "ui/widget_view.h"

namespace Demo {

// Polls the balance every frame and writes it only when it differs from the number last shown, so
// the player service needs no change event.
struct Hud : kx::Component {
    std::string m_Title = "KX";
    std::shared_ptr<IPlayer> player;  // injected
    // No balance starts at -1, so the first one is written even when it is 0.
    int shownCoins = -1;

    void Start() override {
        try {
            // Fills the members marked Injectable in the registration below. If it throws, player
            // stays null and Update returns at once.
            KXCommon::GameContext::Resolve(this);
        } catch (const std::exception& e) {
            kx::Log::Error(std::string("[Game] hud: no player service: ") + e.what());
            return;
        }
        kx::Log::Info("[Game] hud " + m_Title + " resolved the player service of " + player->module() + ": " + player->name());
    }
    void Update() override {
        if (!player || player->coins() == shownCoins) return;
        auto* ui = Orvanta::UI::UIManager::Main();
        // With no UI manager yet, the loop runs over an empty vector.
        for (auto* widget : ui ? ui->GetUIViews<Orvanta::UI::WidgetView>() : std::vector<Orvanta::UI::WidgetView*>{}) {
            auto* coins = widget->TemplateName() == "CoinWidget" ? widget->gameObject().Find("Coins") : nullptr;
            auto text = coins ? coins->GetComponent<kx::Text>() : kx::Ref<kx::Text>{};
            if (!text) continue;
            // Recorded only once a text was found, so until the coin widget exists Update tries
            // again each frame. The comparison was made before the loop, so several coin widgets
            // all get the new number.
            shownCoins = player->coins();
            text->SetText(std::to_string(shownCoins));
            kx::Log::Info("[Game] hud shows " + std::to_string(shownCoins) + " coins");
        }
    }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.UI.dll","provides":["Demo.Hud"],
    "needs":["Demo.Level.dll","Orvanta.UI.dll"]})");

KX_EXTENSION_MAIN(host) {
    kx::Shader::Register("Demo/UIBlur", {"_MainTex"});  // the blur of "Prefabs/BlurModalOverlay"
    host->RegisterType<Demo::Hud>("Demo.Hud", [](kx::TypeBuilder<Demo::Hud>& t) {
        // m_Title is plain data, while player carries the Injectable attribute that lets Resolve
        // find and set it.
        t.Constructor<>()
            .Property("m_Title", &Demo::Hud::m_Title)
            .Settable("Player", &Demo::Hud::player, kx::PropertyAccess::Public, {KXCommon::Injectable()});
    });
    return 0;
}
