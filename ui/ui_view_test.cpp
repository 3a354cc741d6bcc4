/*
 * Exercises the views through a real manager and scene: button names and bindings, closing and its
 * cancellation, visibility, interaction, waits and safe-area fitting. The fixture registers a
 * window type with a message handler, builds a template with three buttons and hands it to the
 * manager before Init. Tests then open a window from it, press its buttons and step frames to let
 * closing and waits play out.
 */
#include "ui/ui_view.h"

#include "platform/application.h"
#include "ui/testing/test_scene.h"
#include "ui/ui_util.h"

namespace Orvanta::UI::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(UIViewButtonNames, MessageNamesFromObjectNames) {
    // The cases cover prefixes in mixed case, "btn" in the middle of a name, names shorter than a
    // prefix, and names with nothing left, which must give an empty message.
    struct Case { const char* name; const char* message; } cases[] = {
        {"btn_ok", "OnBtnOkClick"}, {"BTN_ok", "OnBtnOkClick"}, {"btnBtnX", "OnBtnXClick"},
        {"subbtnok", "OnBtnSubokClick"}, {"Close", "OnBtnCloseClick"}, {"btnClose", "OnBtnCloseClick"},
        {"BtnClose", "OnBtnCloseClick"}, {"ok", "OnBtnOkClick"}, {"Bt", "OnBtnBtClick"}, {"b", "OnBtnBClick"},
        {"btn", ""}, {"btn_", ""}, {"btnbtn", ""}, {"", ""}, {"btn_Btn", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIView::ButtonMessageName(c.name), c.message);
    }
}

// A window whose buttons count the messages they send.
struct ButtonWindow : TestWindow {
    int ok = 0;
    // Reached by its registered name, not by a direct call, so the string in SetUp must match what
    // "btn_ok" turns into.
    void OnBtnOkClick() { ++ok; }
    using UIViewBase::WaitForFramesDo;
    using UIViewBase::WaitForSecondsDo;
};

class UIViewTest : public UISceneTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the manager and the object helpers are used below.
        UISceneTest::SetUp();
        kx::TypeRegistry::Instance()
            .Register<ButtonWindow>("Test.ButtonWindow")
            .Base<WindowView>()
            .Message("OnBtnOkClick", &ButtonWindow::OnBtnOkClick);
        auto tmpl = MakeObject<ButtonWindow>("Dialog");
        // One name with a handler in this class, one that closes the window and one that yields no
        // message.
        for (const char* name : {"btn_ok", "btn_close", "btn"}) {
            auto b = kx::GameObject::Create(name);
            b->AddComponent<kx::RectTransform>();
            // No minimum interval, since the tests press buttons without stepping frames in
            // between.
            b->AddComponent<UIButton>()->m_ClickMinInterval = 0;
            b->SetParent(&tmpl->gameObject(), false);
        }
        manager->ViewTemplates().push_back({"Dialog", tmpl, ViewType::Window});
        Init();
    }
    ButtonWindow& Open() {
        name = manager->PopupWindow("Dialog");
        // Lets the opening run for three frames before a test acts on the window.
        Step(3);
        return *dynamic_cast<ButtonWindow*>(manager->GetWindow(name));
    }
    void Press(UIView& v, const char* button) {
        // Calls the button's pointer handler directly, with no raycast, so a press does not depend
        // on layout or on the group's input state.
        v.gameObject().Find(button)->GetComponent<UIButton>()->OnPointerClick({});
    }
    std::string name;
};

TEST_F(UIViewTest, ButtonsBoundOnceAndCloseTheirWindow) {
    auto& w = Open();
    ASSERT_EQ(w.actionButtons.size(), 3u);
    w.OnLoad();  // a second load without an unload binds nothing twice
    Press(w, "btn_ok");
    // Were the listeners bound twice, one press would count 2 here.
    EXPECT_EQ(w.ok, 1);
    Press(w, "btn");
    EXPECT_TRUE(logs.Contains(kx::LogLevel::Warning, "button 'btn' names no handler"));
    int begins = 0;
    w.onBeginClose.AddListener([&](int) { ++begins; });
    // ButtonWindow registers no handler of its own for "OnBtnCloseClick"; the message takes effect
    // through its WindowView base.
    Press(w, "btn_close");
    EXPECT_TRUE(w.Closing());
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(w.ok, 1);
    Step(4);  // the window is freed here
    // w refers to a freed window by now, so only the manager is asked.
    EXPECT_EQ(manager->GetWindowCount(), 0);
}

TEST_F(UIViewTest, CancelCloseHoldsForOneCloseOnly) {
    auto& w = Open();
    int begins = 0;
    bool cancel = true;
    w.onBeginClose.AddListener([&](int) {
        ++begins;
        // The cancel is given from inside the begin-close notice, while the close can still be
        // called off.
        if (cancel) w.CancelClose();
    });
    w.NormalClose();
    EXPECT_FALSE(w.Closing());
    Step(5);
    EXPECT_EQ(manager->GetWindowCount(), 1);
    cancel = false;
    w.NormalClose();  // the earlier cancel no longer holds
    w.NormalClose();  // closing already: nothing
    // Three calls give two notices: the cancelled close and the one that went through, while the
    // call made during closing adds none.
    EXPECT_EQ(begins, 2);
    Step(4);
    EXPECT_EQ(manager->GetWindowCount(), 0);
}

TEST_F(UIViewTest, VisibilityInteractionAndWaits) {
    auto& w = Open();
    w.SetVisible(false);
    // Hiding touches the canvas alone; the view stays active and its group stays open to input.
    EXPECT_FALSE(w.canvas()->enabled());
    EXPECT_TRUE(w.ViewActiveSelf());
    EXPECT_TRUE(w.canvasGroup()->interactable);
    w.SetVisible(true);
    w.SetInteractable(false);
    EXPECT_FALSE(w.canvasGroup()->interactable);
    EXPECT_FALSE(w.canvasGroup()->blocksRaycasts);
    // The load commits the group again from the stored flag, which is still false.
    w.OnLoad();  // _interactable is not reset by a load
    EXPECT_FALSE(w.canvasGroup()->interactable);
    w.SetInteractable(true);

    auto* waiter = &w;
    std::vector<std::pair<int, int>> ran;
    int frame = 0;
    // n is captured by value and frame by reference, so each entry pairs the wait asked for with
    // the frame in which it ran. The wait of 0 runs inside the call, while frame is still 0.
    for (int n : {0, 1, 2}) waiter->WaitForFramesDo(n, [&, n] { ran.push_back({n, frame}); });
    waiter->WaitForSecondsDo(0.3f, [&] { ran.push_back({-3, frame}); });
    for (frame = 1; frame <= 4; ++frame) Step();
    // The entry -3 marks the wait in seconds. Its place at frame 3 rests on how much game time one
    // Step advances.
    EXPECT_EQ(ran, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {-3, 3}}));
    waiter->WaitForFramesDo(1, [&] { ran.push_back({9, 9}); });
    w.OnUnload();  // stops the view's routines
    Step(2);
    // The wait begun just before the unload must not add a fifth entry.
    EXPECT_EQ(ran.size(), 4u);
}

TEST_F(UISceneTest, SafeAreaFitting) {
    auto scaler = root->AddComponent<kx::CanvasScaler>();
    // The reference ratio 540 / 960 = 0.5625 exceeds the screen's 1080 / 2400 = 0.45, so the width
    // decides and the scale is 540 / 1080 = 0.5.
    scaler->referenceResolution = {540, 960};
    engine.application().screenWidth = 1080;
    engine.application().screenHeight = 2400;
    auto go = kx::GameObject::Create("safe");
    auto& rt = *go->AddComponent<kx::RectTransform>();
    go->SetParent(root.get(), false);
    // In the first case 2400 - (60 + 2260) = 80 pixels remain below, 40 units, and 60 above, 30
    // units. The last is too wide, 10 + 1080 = 1090, so its small height is dropped too.
    struct Case { kx::Rect area; kx::Vector2 min, max; } cases[] = {
        {{0, 60, 1080, 2260}, {0, 40}, {0, -30}},
        {{0, 0, 1080, 2401}, {0, 0}, {0, 0}},  // beyond the screen: the whole screen
        {{10, 0, 1080, 100}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        UIUtil::FitToScreenSafeArea(rt, c.area);
        EXPECT_EQ(rt.offsetMin(), c.min);
        EXPECT_EQ(rt.offsetMax(), c.max);
        EXPECT_EQ(rt.anchorMin, (kx::Vector2{0, 0}));
        EXPECT_EQ(rt.anchorMax, (kx::Vector2{1, 1}));
    }
    EXPECT_FLOAT_EQ(UIUtil::GetPixelsToCanvasScale(), 0.5f);
    // A view fits its container on every load: the device's area, or in the editor the
    // configured one when the manager says so.
    auto tmpl = MakeObject<TestWindow>("Safe");
    auto container = kx::GameObject::Create("SafeArea");
    container->AddComponent<kx::RectTransform>();
    container->SetParent(&tmpl->gameObject(), false);
    tmpl->gameObject().GetComponent<TestWindow>()->m_SafeAreaContainer = container->GetComponent<kx::RectTransform>();
    // Differs from the device area set below, so the offsets tell which of the two was used.
    tmpl->gameObject().GetComponent<TestWindow>()->m_EditorSafeArea = {0, 0, 1080, 2300};
    manager->ViewTemplates().push_back({"Safe", tmpl, ViewType::Window});
    Init();
    // Must be set before the window opens, because the fitting happens during its load.
    engine.application().safeArea = {0, 60, 1080, 2260};
    // The switch is static and shared by all views, so it is on just for this one opening.
    UIManager::logEnable = true;
    auto* v = manager->GetWindow(manager->PopupWindow("Safe"));
    UIManager::logEnable = false;
    auto* fitted = v->SafeAreaContainer();
    ASSERT_NE(fitted, nullptr);
    EXPECT_EQ(fitted->offsetMin(), (kx::Vector2{0, 40}));
    EXPECT_TRUE(logs.Contains("[UI]:Safe Set safe area container: offsetMin=(0.00, 40.00), offsetMax=(0.00, -30.00), "
                              "safeRect=(x:0.00, y:60.00, width:1080.00, height:2260.00)"));
    // From here the device area no longer counts; each further OnLoad fits the container anew.
    engine.application().isEditor = true;
    manager->m_ApplyEditorSafeArea = true;
    v->OnLoad();
    // The configured area leaves 2400 - 2300 = 100 pixels below, which is 50 units.
    EXPECT_EQ(fitted->offsetMin(), (kx::Vector2{0, 50}));
    manager->m_ApplyEditorSafeArea = false;
    v->OnLoad();
    // With the manager's switch off, the editor falls back to the whole screen, so no gap is left.
    EXPECT_EQ(fitted->offsetMin(), (kx::Vector2{0, 0}));
}

}  // namespace
}  // namespace Orvanta::UI::testing
