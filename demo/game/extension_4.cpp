// Demo game code, module 4: the game's entry component, named by "Prefabs/AppLoadObjects".
// Once it starts the game code has taken over. Its script plays a short session as a player
// would: the interface from the content catalog, the loading bar while the shop's 100,000
// items load, the home screen with the items in a list scrolled to the bottom and back, the
// shop window with a rewarded ad and its toast, then the back key closing the window and
// asking to quit through the quit dialog, which it confirms.
#include <memory>
#include <sstream>
#include <string_view>
#include <thread>

#include "boot/aa_resources.h"
#include "demo/game/demo_services.h"
#include "foundation/game_context.h"
#include "foundation/global_event_detector.h"
#include "foundation/audio_player.h"
#include "foundation/l10n_setting.h"
#include "foundation/time_util.h"
#include "platform/application.h"
#include "platform/audio_clip.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/extension_host.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"
#include "platform/ui/text.h"
#include "sdk/ad/ad_manager_base.h"
#include "sdk/ad/ad_manager_registry.h"
#include "ui/list_item.h"
#include "ui/ui_button.h"
#include "ui/ui_list_view.h"
#include "ui/ui_manager.h"

namespace Demo {

using Orvanta::UI::UIManager;

// Handlers of a view's button and back-key messages, added by the script to the views it opens.
struct ViewHandlers : kx::Component {
    void On(std::string message, std::function<void()> handler) {
        RegisterMessage(std::move(message), [handler = std::move(handler)](const std::any&) { handler(); });
    }
};

struct GameMain : kx::Component {
    std::string m_ListData = "Data/ShopItems";
    int m_ScrollFrames = 30;    // frames to scroll the list to the bottom, and as many back
    int m_QuitAfterFrames = 0;  // above 0: a smoke run that quits after that many frames, no script
    int frames = 0;

    void Start() override {
        kx::Log::Info("[Game] The game code runs");
        if (m_QuitAfterFrames <= 0) StartCoroutine(Run());
    }
    void Update() override {
        if (m_QuitAfterFrames > 0 && ++frames == m_QuitAfterFrames) {
            kx::Log::Info("[Game] demo finished, quitting");
            kx::Application::Quit();
        }
    }

private:
    kx::Routine Run();
    kx::Routine ScrollList(Orvanta::UI::UIListView& list, float from, float to);
    kx::Routine Wait(float seconds);
    void WatchAd();
    static void Click(kx::GameObject& view, const char* button);
    void PressBack() { kx::Engine::Current().input().PressKey(kx::KeyCode::Escape); }
    void End(const std::string& error) { kx::Log::Error("[Game] " + error + "; the game script ends"); }
    void LogProcessWideObjects() const;

    UIManager* ui() const { return m_ui.get(); }

    kx::Ref<UIManager> m_ui;
    std::shared_ptr<IPlayer> m_player;
    std::thread::id m_gameThread;
    int m_rewards = 0;
};

kx::Routine GameMain::Run() {
    m_gameThread = std::this_thread::get_id();
    auto tmpl = Skarnel::AAResources::LoadAssetPrefab("Prefabs/GameUI");
    if (!tmpl) co_return End("the interface \"Prefabs/GameUI\" is missing from the content catalog");
    auto root = tmpl->Instantiate();
    m_ui = root ? root->GetComponent<UIManager>() : kx::Ref<UIManager>{};
    if (!m_ui) co_return End("\"Prefabs/GameUI\" holds no UI manager");
    if (auto table = Skarnel::AAResources::LoadAsset("Config/GameL10N")) {
        try {
            ui()->m_L10NSetting = KXCommon::L10NSetting::FromJson(table->text());
        } catch (const std::exception& e) {
            kx::Log::Warning(std::string("[Game] the localisation table is unreadable: ") + e.what());
        }
    }
    ui()->m_DefaultAudio.buttonClickClip = kx::AudioClip::Create("ButtonClick", 0.1);
    ui()->InitAsync();
    co_await kx::Until{[this] { return ui() && ui()->Initialized(); }};
    ui()->SelectLanguage("en-US");
    m_player = KXCommon::GameContext::Retrieve<std::shared_ptr<IPlayer>>("player");
    LogProcessWideObjects();

    // Loading: the shop's items from their data asset, under the loading bar.
    ui()->ShowLoadingBar(8.0f, false, ui()->GetL10NText("Home", "Loading"));
    auto items = KXCommon::GameContext::Retrieve<std::shared_ptr<IShopItems>>("shop.items");
    std::string error;
    if (!items->Load(m_ListData, error)) {
        ui()->HideLoadingBar();
        co_return End(error);
    }
    co_await Wait(0.5f);
    ui()->HideLoadingBar();

    // The home screen, its coin widget and its list.
    ui()->GoToScreen("HomeScreen");
    co_await kx::Until{[this] { return ui()->CurrentScreen() && !ui()->IsTransiting(); }};
    auto& home = ui()->CurrentScreen()->gameObject();
    home.Find("Title")->GetComponent<kx::Text>()->SetText(ui()->GetL10NText("Home", "Title"));
    auto homeHandlers = home.AddComponent<ViewHandlers>();
    homeHandlers->On("OnBtnShopClick", [this] { ui()->PopupWindow("ShopWindow"); });
    homeHandlers->On("OnAndroidBack", [this] { ui()->PopupWindow("QuitDialog"); });
    ui()->AddWidget("CoinWidget");
    auto list = home.Find("List")->GetComponent<Orvanta::UI::UIListView>();
    list->Init();
    list->DataCollection().Reserve(items->items().size());
    for (const auto& item : items->items()) {
        const kx::FormatArg args[] = {item.name, item.price};
        list->AddItem(ui()->FormatL10NText("Home", "ItemCaption", args));
    }
    kx::Log::Info("[Game] the home list holds " + std::to_string(list->ItemCount()) + " items");
    co_await kx::NextFrame{};
    co_await ScrollList(*list, 1, 0);
    kx::Log::Info("[Game] the list reached item " + std::to_string(list->InViewItemIndices().back() + 1));
    co_await ScrollList(*list, 0, 1);
    kx::Log::Info("[Game] the list is back at item " + std::to_string(list->InViewItemIndices().front() + 1));

    // The shop window, opened by its button, and a rewarded ad for coins.
    Click(home, "BtnShop");
    co_await kx::Until{[this] { return ui()->GetWindowCount() == 1 && !ui()->IsWindowOpening(); }};
    auto shopHandlers = ui()->GetTopWindow()->gameObject().AddComponent<ViewHandlers>();
    shopHandlers->On("OnBtnWatchAdClick", [this] { WatchAd(); });
    Click(ui()->GetTopWindow()->gameObject(), "Panel/BtnWatchAd");
    co_await kx::Until{[this] { return m_rewards > 0 && ui()->GetTopMessage(); }};
    co_await kx::Until{[this] { return !ui()->GetTopMessage(); }};

    // The back key closes the window; on the home screen it asks to quit.
    PressBack();
    co_await kx::Until{[this] { return ui()->GetWindowCount() == 0 && !ui()->IsTransiting(); }};
    co_await Wait(ui()->m_AndroidBackInterval);
    PressBack();
    co_await kx::Until{[this] { return ui()->GetWindowCount() == 1 && !ui()->IsWindowOpening(); }};
    auto& dialog = ui()->GetTopWindow()->gameObject();
    auto dialogHandlers = dialog.AddComponent<ViewHandlers>();
    dialogHandlers->On("OnBtnConfirmClick", [] {
        kx::Log::Info("[Game] the player confirmed quitting");
        kx::Application::Quit();
    });
    dialogHandlers->On("OnBtnCancelClick", [this] { ui()->CloseTopWindow(); });
    co_await Wait(0.5f);
    kx::Log::Info("[Game] the script has run");
    Click(dialog, "Panel/BtnConfirm");
}

kx::Routine GameMain::ScrollList(Orvanta::UI::UIListView& list, float from, float to) {
    auto keep = kx::RefTo(list);
    for (int f = 1; f <= m_ScrollFrames && keep; ++f) {
        list.ScrollTo(kx::Vector2{0, from + (to - from) * static_cast<float>(f) / static_cast<float>(m_ScrollFrames)});
        co_await kx::NextFrame{};
    }
    co_await kx::NextFrame{};
}

// A delayed callback of the time utilities, awaited.
kx::Routine GameMain::Wait(float seconds) {
    auto done = std::make_shared<bool>(false);
    KXCommon::TimeUtil::WaitForSeconds(seconds, [done] { *done = true; });
    // The frame keeps the flag and the predicate points at it: an Until predicate owns nothing.
    const bool* flag = done.get();
    co_await kx::Until{[flag] { return *flag; }};
}

void GameMain::WatchAd() {
    kx::Ref<GameMain> self = kx::RefTo(*this);
    KXCore::SDK::Ad::AdManagerRegistry::Instance()->ShowRewardAd(KXCore::SDK::Ad::AdPoint::FreeEquipment, [self](bool granted) {
        auto* game = self.get();
        if (!game) return;
        const bool onGameThread = std::this_thread::get_id() == game->m_gameThread;
        ++game->m_rewards;
        kx::Log::Info(std::string("[Game] ad reward ") + (granted ? "granted" : "refused") + ", answer " +
                      std::to_string(game->m_rewards) + (onGameThread ? ", on the game thread" : ", on another thread"));
        if (!granted) return;
        game->m_player->AddCoins(100);
        const kx::FormatArg args[] = {100};
        game->ui()->PopupMessage(game->ui()->FormatL10NText("Shop", "Reward", args));
    });
}

void GameMain::Click(kx::GameObject& view, const char* button) {
    auto* o = view.Find(button);
    if (auto b = o ? o->GetComponent<Orvanta::UI::UIButton>() : kx::Ref<Orvanta::UI::UIButton>{}) {
        kx::Log::Info(std::string("[Game] tap on ") + button);
        b->OnPointerClick({});
    } else {
        kx::Log::Error(std::string("[Game] no button ") + button + " on " + view.name());
    }
}

// The process-wide objects, by name, as this module sees them; the host sees the same.
constexpr const char* kProcessWideObjects[] = {"Engine", "TypeRegistry", "GameContext", "GlobalEventDetector",
                                               "AudioPlayer", "UIManager.Main", "ListItem.lastUniqueId",
                                               "AdManagerRegistry", "AdManagerBase.OnShowRewardAdEvent"};

const void* SeenFromHere(std::string_view object) {
    if (object == "Engine") return &kx::Engine::Current();
    if (object == "TypeRegistry") return &kx::TypeRegistry::Instance();
    if (object == "GameContext") return &KXCommon::GameContext::Main();
    if (object == "GlobalEventDetector") return KXCommon::GlobalEventDetector::instance().get();
    if (object == "AudioPlayer") return &KXCommon::AudioPlayer::Impl();
    if (object == "UIManager.Main") return UIManager::Main();
    if (object == "ListItem.lastUniqueId") return &Orvanta::UI::ListItem::lastUniqueId;
    if (object == "AdManagerRegistry") return KXCore::SDK::Ad::AdManagerRegistry::Instance().get();
    if (object == "AdManagerBase.OnShowRewardAdEvent") return KXCore::SDK::Ad::AdManagerBase::OnShowRewardAdEvent.get();
    return nullptr;
}

void GameMain::LogProcessWideObjects() const {
    std::ostringstream out;
    out << "[Game] process-wide objects seen from Demo.Game.dll:";
    for (const char* name : kProcessWideObjects) out << ' ' << name << '=' << SeenFromHere(name);
    kx::Log::Info(out.str());
}

}  // namespace Demo

KX_EXTENSION_METADATA(R"({"module":"Demo.Game.dll","provides":["Demo.GameMain"],
    "needs":["Demo.Core.dll","Demo.Data.dll","Demo.Level.dll","Demo.UI.dll"]})");

KX_EXTENSION_INSTANCE(object) { return object ? Demo::SeenFromHere(object) : nullptr; }

KX_EXTENSION_MAIN(host) {
    host->RegisterType<Demo::GameMain>("Demo.GameMain", [](kx::TypeBuilder<Demo::GameMain>& t) {
        KX_PROPERTIES(t, m_ListData, m_ScrollFrames, m_QuitAfterFrames);
    });
    return 0;
}
