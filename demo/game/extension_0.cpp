// Demo game code, module 0: the player session. It registers the player service in the game
// context, where the other modules find it.
#include <memory>

#include "demo/game/demo_services.h"
#include "foundation/game_context.h"
#include "platform/component.h"
#include "platform/extension_host.h"
#include "platform/log.h"
#include "platform/property_codec.h"

namespace Demo {

class Player final : public IPlayer {
public:
    explicit Player(std::string name) : m_name(std::move(name)) {}
    std::string name() const override { return m_name; }
    int coins() const override { return m_coins; }
    void AddCoins(int amount) override { m_coins += amount; }
    std::string module() const override { return "Demo.Core.dll"; }

private:
    std::string m_name;
    int m_coins = 0;
};

// Publishes the player in Awake, so that components which look it up in Start, as the Hud does,
// can find it. The name is copied into the Player there; changing m_PlayerName later does not
// rename the service.
struct Session : kx::Component {
    std::string m_PlayerName = "guest";

    void Awake() override {
        // Held as the interface pointer, because the context is asked for exactly this type.
        std::shared_ptr<IPlayer> player = std::make_shared<Player>(m_PlayerName);
        KXCommon::GameContext::Register<std::shared_ptr<IPlayer>>(player);
        // The second entry, under a key, shares the same object, so lookups by type and by
        // "player" see one coin balance.
        KXCommon::GameContext::Register<std::shared_ptr<IPlayer>>("player", player);
    }
    void Start() override { kx::Log::Info("[Game] session of " + m_PlayerName); }
};

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.Core.dll","provides":["Demo.Session"],
    "needs":["Orvanta.Common.dll","Orvanta.Framework.dll","AppPreload.dll"]})");

KX_EXTENSION_MAIN(host) {
    // The name must match the one under "provides" in the metadata above.
    host->RegisterType<Demo::Session>("Demo.Session", [](kx::TypeBuilder<Demo::Session>& t) {
        t.Property("m_PlayerName", &Demo::Session::m_PlayerName);
    });
    return 0;
}
