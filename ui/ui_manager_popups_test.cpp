// The loading bar, toasts, the back key, and the manager's answers to faults and bad input.
#include "ui/testing/test_scene.h"

namespace Orvanta::UI::testing {
namespace {

using Lines = std::vector<std::string>;

// Counts the back presses delivered to the screen, so a test can tell whether the screen or
// something above it was the target.
struct BackCounter : TestScreen {
    int backs = 0;
    void OnAndroidBack() override { ++backs; }
};

// Each test starts with Home entered and the lock released: a first screen has nothing to exit, so
// its change takes the two frames stepped in SetUp.
class PopupsTest : public UISceneTest {
protected:
    void SetUp() override {
        UISceneTest::SetUp();
        kx::TypeRegistry::Instance().Register<BackCounter>("Test.BackCounter").Base<ScreenView>();
        AddTemplate<BackCounter>("Home", ViewType::Screen);
        AddTemplate<TestWindow>("W", ViewType::Window);
        Init();
        manager->GoToScreen("Home");
        Step(2);
    }
    // Dereferences the cast result unchecked, so a bar must be up when this is called.
    UILoadingBar& Bar() { return *dynamic_cast<UILoadingBar*>(manager->loadingBar.get()); }
    void Tap() { Bar().GetComponent<UIButton>()->OnPointerClick({}); }
    // Key and touch count are set before the step because the manager reads both in that frame's
    // Update. The touch count is cleared afterwards so it can't block the next press.
    void Back(int touches = 0) {
        engine.input().SetTouchCount(touches);
        engine.input().PressKey(kx::KeyCode::Escape);
        Step();
        engine.input().SetTouchCount(0);
    }
    int Backs() { return dynamic_cast<BackCounter*>(manager->CurrentScreen())->backs; }
};

TEST_F(PopupsTest, LoadingBarCancelWindow) {
    struct Case { float cancelTime; bool direct; double tapAt; bool tapCancels; bool backCancels; } cases[] = {
        {8, false, 7.9, false, false},
        {8, false, 8.0, true, true},
        {0, false, 20, false, false},  // taps and a non-direct back key never cancel
        {8, true, 0.1, false, true},   // the back key cancels at once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelTime + c.tapAt);
        // A tap at 7.9 s comes after 79 steps of 0.1 s; a back press after 78 steps plus the one
        // inside Back(), so both meet a bar of the same age. The 1e-9 in the loop bound absorbs
        // the rounding of repeated 0.1 additions.
        for (bool byBack : {false, true}) {
            manager->ShowLoadingBar(c.cancelTime, c.direct);
            auto& bar = Bar();
            int canceled = 0;
            bar.onCanceled.AddListener([&] { ++canceled; });
            // Back() steps a frame itself.
            for (double t = byBack ? 0.2 : 0.1; t < c.tapAt + 1e-9; t += 0.1) Step();
            // This jump must not count towards cancelTime: in the 7.9 s case the bar would
            // otherwise stand at 8.9 s and cancel.
            engine.clock().unscaledTime += 1;  // past the back key's interval and the button's debounce
            bool want = byBack ? c.backCancels : c.tapCancels;
            if (byBack)
                Back();
            else
                Tap();
            EXPECT_EQ(canceled, want ? 1 : 0);
            EXPECT_EQ(manager->LoadingBarShown(), !want);
            // A bar that was not canceled is removed here, so the next round begins without one.
            if (!want) manager->HideLoadingBar();
            EXPECT_FALSE(manager->LoadingBarShown());
        }
    }
}

TEST_F(PopupsTest, LoadingBarMessagesArgumentsAndReplacement) {
    auto text = kx::GameObject::Create("Message");
    auto label = text->AddComponent<kx::Text>();
    text->SetParent(&manager->m_LoadingBarTemplate->gameObject(), false);
    // The label is assigned on the template while the text is read from the clone's own child, so
    // the copied m_MessageText has to point into the copy.
    manager->m_LoadingBarTemplate->gameObject().GetComponent<UILoadingBar>()->m_MessageText = label;
    manager->ShowLoadingBar();
    // Keeps a reference to the bar's object that turns null on destruction. The check after the
    // second ShowLoadingBar runs without a step, so the old bar must go within that very call.
    auto first = manager->loadingBar->gameObject().ref();
    EXPECT_EQ(first->Find("Message")->GetComponent<kx::Text>()->text(), "Loading...");
    EXPECT_EQ(first->parent(), &manager->GetLayer(LayerName::Popup)->gameObject());
    manager->ShowLoadingBar(8, false, "Wait");  // the old bar goes first
    EXPECT_FALSE(first);
    EXPECT_EQ(manager->loadingBar->gameObject().Find("Message")->GetComponent<kx::Text>()->text(), "Wait");
    // Values must have the exact type, with no conversion: 8.0 is a double rather than a float, 1
    // an int rather than a bool, and "text" a char pointer rather than a std::string.
    struct Case { std::any args; const char* error; } cases[] = {
        {std::any(), "not a text-to-value map"},
        {std::any(42), "not a text-to-value map"},
        {LoadingBarArgs{{"cancelTime", 8.0}}, "\"cancelTime\" has another type"},
        {LoadingBarArgs{{"allowAdrbackCancelDirectly", 1}}, "\"allowAdrbackCancelDirectly\" has another type"},
        {LoadingBarArgs{{"message", "text"}}, "\"message\" has another type"},
    };
    for (const auto& c : cases) {
        try {
            // Called directly so that the exception reaches the test; a hook run through CallHook
            // has its exception logged instead.
            Bar().OnLoad(c.args);
            ADD_FAILURE() << c.error;
        } catch (const kx::InvalidCastError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

// Two managers each show a bar, and the back message goes to the second one's. A bar that hid
// Main()'s bar instead of its owner's would close the wrong one.
TEST_F(PopupsTest, CancelHidesTheOwnerManagersBar) {
    auto other = kx::GameObject::Create("other");
    other->AddComponent<kx::RectTransform>();
    other->AddComponent<kx::CanvasGroup>();
    auto second = other->AddComponent<UIManager>();
    second->m_ViewRoot = other->GetComponent<kx::RectTransform>();
    second->m_LoadingBarTemplate = manager->m_LoadingBarTemplate;
    second->InitAsync();
    Step();
    // The test depends on this: if the second manager were Main(), hiding through Main() would
    // pass as well.
    ASSERT_EQ(UIManager::Main(), manager.get());
    manager->ShowLoadingBar(8, true);
    second->ShowLoadingBar(8, true);
    kx::SendMessage(second->loadingBar->gameObject(), "OnAndroidBack");
    EXPECT_FALSE(second->LoadingBarShown());
    EXPECT_TRUE(manager->LoadingBarShown());
}

TEST_F(PopupsTest, BarWithoutButtonWarnsAndKeepsTheBackKey) {
    kx::Destroy(*manager->m_LoadingBarTemplate->gameObject().GetComponent<UIButton>());
    Step();
    manager->ShowLoadingBar(0.2f, false);
    EXPECT_TRUE(logs.Contains(kx::LogLevel::Warning, "has no UIButton"));
    // Three steps make 0.3 s, past the 0.2 s after which a back key that does not cancel directly
    // is accepted.
    Step(3);
    engine.clock().unscaledTime += 1;
    Back();
    EXPECT_FALSE(manager->LoadingBarShown());
}

// Records the frame on which each toast first appears in the manager's list. A toast lasts 36
// frames after it is shown, so one shown on frame 1 is gone on 37 and the queued one follows on
// 38, the third on 75.
TEST_F(PopupsTest, Toasts) {
    struct Case { int requests; bool sameFrame; std::vector<int> shownAt; } cases[] = {
        {1, true, {1}},
        {2, true, {1, 1}},          // the first joins the list only a frame later
        {3, false, {1, 38, 75}},    // queued: each a frame after the previous faded out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requests);
        std::vector<int> shown;
        std::vector<std::string> seen;
        manager->PopupMessage("m0");
        // 120 frames are enough for the longest case: the third toast appears on frame 75 and is
        // gone on 111, so the list must be empty at the end.
        for (int f = 1; f <= 120; ++f) {
            // By frame 2 the first toast is in the list, so these requests are queued. Requests
            // made before the first step still find an empty list and start at once.
            if (f == 2 && !c.sameFrame)
                for (int i = 1; i < c.requests; ++i) manager->PopupMessage("m");
            if (f == 1 && c.sameFrame)
                for (int i = 1; i < c.requests; ++i) manager->PopupMessage("m");
            Step();
            // A new top toast triggers a scan of the whole list, because two toasts can join in
            // the same frame and only one of them is on top. Names already in seen are skipped, so
            // each toast is recorded once.
            if (auto* top = manager->GetTopMessage(); top && std::find(seen.begin(), seen.end(), top->ViewName()) == seen.end()) {
                for (int i = 0; manager->GetMessage(i); ++i)
                    if (std::find(seen.begin(), seen.end(), manager->GetMessage(i)->ViewName()) == seen.end()) {
                        seen.push_back(manager->GetMessage(i)->ViewName());
                        shown.push_back(f);
                    }
            }
        }
        EXPECT_EQ(shown, c.shownAt);
        EXPECT_EQ(manager->GetTopMessage(), nullptr);
    }
}

TEST_F(PopupsTest, BackKeyIntervalTouchesAndTargets) {
    // Times are relative to the previous row. The press 0.2 s after an accepted one is ignored and
    // does not restart the interval, so the next, 0.4 s after the accepted one, counts. The fourth
    // is ignored for its two touches, and the fifth brings the total to 3.
    struct Row { double after; int touches; int backs; } rows[] = {
        {1.0, 0, 1}, {0.2, 0, 1}, {0.2, 0, 2}, {1.0, 2, 2}, {1.0, 0, 3},
    };
    for (const auto& r : rows) {
        engine.clock().unscaledTime += r.after - 0.1;  // Back() steps 0.1
        Back(r.touches);
        EXPECT_EQ(Backs(), r.backs);
    }
    // A window is the target over the screen; the loading bar over both.
    auto w = manager->PopupWindow("W");
    // Opening takes three frames, and until then the lock makes the window ignore the back key.
    Step(3);
    engine.clock().unscaledTime += 1;
    Back();
    EXPECT_TRUE(manager->GetWindow(w)->Closing());
    Step(4);
    manager->PopupWindow("W");
    Step(3);
    manager->ShowLoadingBar(8, true);
    engine.clock().unscaledTime += 1;
    Back();
    // One press reaches one target: the bar goes, while the window beneath stays open and the
    // screen's count remains at 3.
    EXPECT_FALSE(manager->LoadingBarShown());
    EXPECT_FALSE(manager->GetTopWindow()->Closing());
    EXPECT_EQ(Backs(), 3);
}

// Each failed request must leave the manager usable. The object count is taken beforehand so that
// a half-made view would show up as a difference.
TEST_F(PopupsTest, FaultsAndBadInput) {
    // Unknown template: the error, the lock released, nothing made.
    size_t objects = engine.objectCount();
    try {
        manager->PopupWindow("Nope");
        ADD_FAILURE();
    } catch (const kx::KeyNotFoundError& e) {
        EXPECT_STREQ(e.what(), "[Orvanta.UI.UIManager] no found template definition in UIManager.");
    }
    // Follows another failed request, so it also shows that the first failure left nothing behind
    // that would turn a screen change down with an empty name.
    EXPECT_THROW(manager->GoToScreen("Nope"), kx::KeyNotFoundError);
    EXPECT_TRUE(manager->Interactable());
    EXPECT_EQ(engine.objectCount(), objects);
    // A template without object template: a warning, the empty text, the lock released.
    manager->ViewTemplates().push_back({"Empty", {}, ViewType::Window});
    EXPECT_EQ(manager->PopupWindow("Empty"), "");
    EXPECT_EQ(manager->GoToScreen("Empty"), "");
    EXPECT_EQ(manager->AddWidget("Empty"), "");
    EXPECT_TRUE(logs.Contains(kx::LogLevel::Warning, "template Empty has no object template"));
    EXPECT_TRUE(manager->Interactable());
    // An object template without canvas or canvas group: an error naming it, nothing left.
    manager->ViewTemplates().push_back({"Bare", MakeObject<TestWindow>("Bare", false), ViewType::Window});
    // Counted again after the Bare template's own object was made, so only a leftover clone could
    // raise the number.
    objects = engine.objectCount();
    EXPECT_THROW(manager->PopupWindow("Bare"), kx::InvalidArgumentError);
    Step();
    EXPECT_EQ(engine.objectCount(), objects);
    EXPECT_TRUE(manager->Interactable());
}

// Three ways a transition can be cut short: a hook throws, the view is destroyed, or the player is
// destroyed. In each the flow must still reach its end.
TEST_F(PopupsTest, ThrowingHooksAndDestroyedViewsLeaveNoLock) {
    struct Throwing : TestWindow {
        void OnEnterBegin() override { throw std::runtime_error("enter broke"); }
    };
    kx::TypeRegistry::Instance().Register<Throwing>("Test.Throwing").Base<WindowView>();
    manager->ViewTemplates().push_back({"Throwing", MakeObject<Throwing>("Throwing"), ViewType::Window});
    auto name = manager->PopupWindow("Throwing");
    Step(3);
    // The exception is logged with hook and view name and goes no further, so the opening
    // continues past the broken hook and ends normally.
    EXPECT_TRUE(logs.Contains(kx::LogLevel::Error, "OnEnterBegin of view " + name + " failed: enter broke"));
    EXPECT_FALSE(manager->IsWindowOpening());
    EXPECT_TRUE(manager->Interactable());
    // The game code destroys a window while it closes: the group leaves, the lock goes.
    manager->CloseTopWindow();
    Step();
    // A closing window still counts as the top window until it is gone, so this destroys the one
    // whose close has just begun.
    kx::Destroy(manager->GetTopWindow()->gameObject());
    Step(3);
    EXPECT_EQ(manager->GetWindowCount(), 0);
    EXPECT_TRUE(manager->Interactable());
    // A transition player destroyed before it calls back counts as having called back.
    AddTemplate<TestWindow>("Slow", ViewType::Window);
    auto slow = manager->PopupWindow("Slow", "enter");
    // Adding the player after the request is early enough, since PlayTransition looks for it when
    // the transition starts, some frames later.
    auto player = manager->GetWindow(slow)->gameObject().AddComponent<TimedTransition>();
    // 100 s is 1000 frames at this clock, so the opening can end within the steps below only
    // through the player's destruction.
    player->seconds = 100;
    Step(3);
    kx::Destroy(*player);
    Step(2);
    EXPECT_FALSE(manager->IsWindowOpening());
}

// A close request for an opening window is kept until it is open, and one for a closing window
// must not fire onClose twice.
TEST_F(PopupsTest, CloseRequestsForClosingOrOpeningWindows) {
    auto a = manager->PopupWindow("W");
    auto b = manager->PopupWindow("W");
    manager->CloseWindow(b);  // still opening: its close waits for the opening
    Step(3);
    // After three frames both windows are open and still counted; the postponed close of b takes
    // effect in the next four.
    EXPECT_EQ(manager->GetWindowCount(), 2);
    Step(4);
    EXPECT_EQ(manager->GetWindowCount(), 1);
    std::vector<int> closes;
    manager->GetWindow(a)->onClose.AddListener([&](int) { closes.push_back(1); });
    manager->CloseTopWindow();
    Step();
    manager->CloseAllWindow();  // the top is closing already: not a second close of it
    Step(10);
    EXPECT_EQ(closes.size(), 1u);
    EXPECT_EQ(manager->GetWindowCount(), 0);
    EXPECT_TRUE(manager->Interactable());
    // PopupWindow returns an empty name while CloseAllWindow runs, so a name here means that state
    // was left.
    EXPECT_EQ(manager->PopupWindow("W").empty(), false);  // CloseAllWindow has ended
}

// A cached view can be destroyed by game code while it is closed. The next opening must then build
// a new view instead of using the dead entry.
TEST_F(PopupsTest, DestroyedCacheEntriesAreReplaced) {
    AddTemplate<TestWindow>("C", ViewType::Window, true);
    auto first = manager->PopupWindow("C");
    Step(3);
    manager->CloseWindow(first);
    Step(4);
    // A closed cached view is no longer counted as a window but keeps its name and its place under
    // the popup layer, where it can be found.
    kx::GameObject* cached = manager->GetWindowCount() == 0 ? manager->GetLayer(LayerName::Popup)->gameObject().Find(first)
                                                             : nullptr;
    ASSERT_NE(cached, nullptr);
    kx::Destroy(*cached);
    Step();
    // A new name proves that a new view was made; reuse would have returned the first name.
    auto second = manager->PopupWindow("C");
    EXPECT_NE(second, first);
    Step(3);
    manager->CloseWindow(second);
    Step(4);
    EXPECT_EQ(manager->PopupWindow("C"), second);  // the new view is cached again
}

// The overlay is optional: without its template, windows open and close as usual and leave no
// lock.
TEST_F(PopupsTest, WithoutOverlayTemplateWindowsOpenAndOneWarning) {
    manager->m_ModelOverlayTemplate = {};
    manager->PopupWindow("W");
    manager->PopupWindow("W");
    Step(4);
    EXPECT_EQ(manager->GetWindowCount(), 2);
    int warnings = 0;
    for (auto& e : logs.Entries())
        if (e.text.find("no modal overlay template") != std::string::npos) ++warnings;
    // Two openings give one warning, so the lack is reported once and not per window.
    EXPECT_EQ(warnings, 1);
    manager->CloseAllWindow();
    Step(8);
    EXPECT_EQ(manager->GetWindowCount(), 0);
    EXPECT_TRUE(manager->Interactable());
}

}  // namespace
}  // namespace Orvanta::UI::testing
