// The demo's UI templates (demo/content/common/Prefabs/GameUI.prefab.json) configure the
// framework's registered types by data alone: a manager with its overlay, loading-bar and toast
// templates, a home screen with a list view, a window, a dialog and a widget.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/file_util.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/ui/text.h"
#include "ui/modal_overlay.h"
#include "ui/testing/test_scene.h"
#include "ui/ui_button.h"
#include "ui/ui_list_item_view_base.h"
#include "ui/ui_list_view.h"
#include "ui/ui_loading_bar.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"

namespace Orvanta::UI {
namespace {

// Gives each test a fresh engine and a manager instantiated from the demo's prefab. The engine is
// declared first and so destroyed last, after the log capture and the refs to objects living in
// it.
class DemoTemplatesTest : public ::testing::Test {
protected:
    // A failed ASSERT in here keeps the test body from running, so the tests can use manager
    // without checking it.
    void SetUp() override {
        testing::StartUiEngine(engine);
        const auto path = std::filesystem::path(KX_SOURCE_DIR) / "demo/content/common/Prefabs/GameUI.prefab.json";
        auto tmpl = kx::ObjectTemplate::FromJson(kx::FileUtil::ReadAll(path.string()).value(), "GameUI");
        root = tmpl->Instantiate();
        ASSERT_TRUE(root);
        manager = root->GetComponent<UIManager>();
        ASSERT_TRUE(manager);
        manager->InitAsync();
        // Initialization may take several frames. The limit of 20 turns one that never finishes
        // into a failed assertion instead of an endless loop.
        for (int i = 0; i < 20 && !manager->Initialized(); ++i) Step();
        ASSERT_TRUE(manager->Initialized());
    }
    void Step(int frames = 1) {
        // A frame is 0.1 simulated seconds, so the frame counts in the tests are times: Step(10)
        // is one second.
        for (int i = 0; i < frames; ++i) engine.Step(0.1);
    }
    // Gives null when the path names no object or the object has no text.
    static kx::Text* TextOf(UIViewBase& view, const std::string& path) {
        auto* o = view.gameObject().Find(path);
        return o ? o->GetComponent<kx::Text>().get() : nullptr;
    }

    kx::Engine engine;
    kx::LogCapture logs;
    kx::Ref<kx::GameObject> root;
    kx::Ref<UIManager> manager;
};

TEST_F(DemoTemplatesTest, ManagerTemplatesAndListComeFromData) {
    EXPECT_EQ(UIManager::Main(), manager.get());
    const char* names[] = {"HomeScreen", "ShopWindow", "QuitDialog", "CoinWidget"};
    const ViewType types[] = {ViewType::Screen, ViewType::Window, ViewType::Window, ViewType::Widget};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        auto* t = manager->GetViewTemplate(names[i]);
        // ASSERT rather than EXPECT, because the next lines read through the pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->value);
        EXPECT_EQ(t->type, types[i]);
    }
    EXPECT_EQ(manager->GetViewTemplate("QuitDialog")->sortingOrder, 10);

    ASSERT_FALSE(manager->GoToScreen("HomeScreen").empty());
    Step(2);
    auto* screen = manager->CurrentScreen();
    ASSERT_NE(screen, nullptr);
    auto list = screen->gameObject().Find("List")->GetComponent<UIListView>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->m_LayoutSetting.itemSize, (kx::Vector2{1000, 100}));
    EXPECT_EQ(list->m_LayoutSetting.spacing, (kx::Vector2{0, 10}));
    EXPECT_FALSE(list->m_ItemAnimParam.playEnterAnim);
    ASSERT_TRUE(list->m_ItemTemplate);
    EXPECT_TRUE(list->m_ItemTemplate->gameObject().IsChildOf(screen->gameObject()));  // remapped into the copy
    list->Init();
    for (int i = 0; i < 1000; ++i) list->AddItem("Item " + std::to_string(i));
    Step(2);
    // 1400 units of viewport over 110-unit rows: 13 whole rows and a part.
    EXPECT_EQ(list->InViewItemIndices().front(), 0);
    // Rows start at multiples of 110, so index 11 ends at 11 * 110 + 100 = 1310 and index 12 spans
    // 1320 to 1420, cut by the viewport's end at 1400. It still counts as in view, which makes
    // indices 0 to 12.
    EXPECT_EQ(list->InViewItemIndices().size(), 13u);
    // Position 0 on y is the end of the list, not its start: the last item, 999, has to be in view
    // afterwards.
    list->ScrollTo(kx::Vector2{0, 0});
    Step(2);
    EXPECT_EQ(list->InViewItemIndices().back(), 999);
    // Stands last so that it covers the whole run from the set-up on: a warning logged anywhere,
    // for example about a missing shader or template, fails the test.
    for (const auto& e : logs.Entries()) EXPECT_EQ(e.level, kx::LogLevel::Info) << e.text;
}

TEST_F(DemoTemplatesTest, WindowOverlayWidgetBarAndToast) {
    manager->GoToScreen("HomeScreen");
    Step(2);
    const std::string shop = manager->PopupWindow("ShopWindow");
    ASSERT_FALSE(shop.empty());
    Step(2);
    auto* window = manager->GetTopWindow();
    ASSERT_NE(window, nullptr);
    // PopupWindow returns the name of the opened instance, which is what ViewName gives back.
    EXPECT_EQ(window->ViewName(), shop);
    ASSERT_TRUE(manager->windows().front()->overlay);  // the overlay template lies under it

    manager->AddWidget("CoinWidget");
    Step(2);
    ASSERT_EQ(manager->GetWidgetCount(), 1);
    EXPECT_EQ(TextOf(*manager->GetTopWidget(), "Coins")->text(), "0");

    manager->ShowLoadingBar(8.0f, false, "Fetching the shop");
    ASSERT_TRUE(manager->LoadingBarShown());
    EXPECT_EQ(TextOf(*manager->loadingBar, "Message")->text(), "Fetching the shop");
    EXPECT_TRUE(manager->loadingBar->GetComponent<UIButton>());
    Step(10);
    manager->HideLoadingBar();
    // No frame is stepped after HideLoadingBar, so the bar has to count as hidden at once.
    EXPECT_FALSE(manager->LoadingBarShown());

    manager->PopupMessage("Welcome");
    Step();
    ASSERT_NE(manager->GetTopMessage(), nullptr);
    // 40 frames are 4 seconds, which leaves one second for both fades beside the hold.
    Step(40);  // fade in, hold 3 s, fade out
    EXPECT_EQ(manager->GetTopMessage(), nullptr);

    // The window's close button closes it through the view's button binding.
    window->gameObject().Find("Panel/BtnClose")->GetComponent<UIButton>()->OnPointerClick({});
    // The click starts the closing within the same call, but the window still exists here. The
    // pointer is not used after the frames below, in which the window goes away.
    EXPECT_TRUE(window->Closing());
    Step(6);
    EXPECT_EQ(manager->GetWindowCount(), 0);
    // Closing the window must leave the home screen beneath it open.
    EXPECT_TRUE(manager->GetUIView<ScreenView>());
}

}  // namespace
}  // namespace Orvanta::UI
