/*
 * Drives a UIManager through preloading, screen changes, windows, widgets and the input lock, one
 * frame at a time. A request such as GoToScreen or PopupWindow creates the view and runs OnLoad at
 * once; the other hooks follow on later frames, so most tests make a request, step, and compare
 * the journal of hook lines. TakeJournal hands over the lines gathered since its last call, which
 * is why it is often called just to drop those of the setup. Expected names end in a number that
 * the manager counts up across its templates, so the order of requests matters.
 */
#include "ui/ui_manager.h"

#include "ui/testing/test_scene.h"

namespace Orvanta::UI::testing {
namespace {

using Lines = std::vector<std::string>;

TEST_F(UISceneTest, PreloadCreatesHiddenUnloadedCachedViews) {
    // Initialization takes one frame, plus two for each view that is made: 1, 3 and 5 frames for
    // none, one and two views. A SubView makes nothing and adds just one.
    struct Case { std::vector<ViewType> preload; int framesToEvent; } cases[] = {
        {{}, 1},
        {{ViewType::Screen}, 3},  // OnPreload, one frame more, unload and cache, one frame
        {{ViewType::Screen, ViewType::Window}, 5},
        {{ViewType::SubView}, 2},  // nothing made, one frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preload.size());
        // A new scene per case restarts the numbering, so the two-view case can rely on the names
        // P0_1 and P1_2.
        NewScene();
        int i = 0;
        for (auto type : c.preload) {
            std::string name = "P" + std::to_string(i++);
            if (type == ViewType::Window)
                AddTemplate<TestWindow>(name, type, false, 0, true);
            else
                AddTemplate<TestScreen>(name, type, false, 0, true);
        }
        // The listener reads frame by reference, so fired gets the number of the step during which
        // the event came. It stays at -1 if the event never comes.
        int fired = -1, frame = 0;
        manager->onInitialized.AddListener([&] { fired = frame; });
        manager->InitAsync();
        for (frame = 1; frame <= 8; ++frame) Step();
        EXPECT_EQ(fired, c.framesToEvent);
        if (c.preload.size() != 2) continue;
        auto* screen = manager->GetLayer(LayerName::Screen)->gameObject().children().at(0);
        auto* window = manager->GetLayer(LayerName::Popup)->gameObject().children().at(0);
        EXPECT_EQ(screen->name(), "P0_1");
        EXPECT_EQ(window->name(), "P1_2");
        for (auto* o : {screen, window}) {
            auto v = o->GetComponent<UIViewBase>();
            EXPECT_FALSE(v->ViewActiveSelf());
            EXPECT_FALSE(v->canvas()->enabled());
            EXPECT_TRUE(v->Preloaded());
            // Preloading does not count as a load: the journal below holds OnUnload lines without
            // any OnLoad.
            EXPECT_EQ(v->LoadCount(), 0);
        }
        EXPECT_EQ(TakeJournal(), (Lines{"P0_1:OnUnload", "P1_2:OnUnload"}));
        EXPECT_EQ(manager->PopupWindow("P1"), "P1_2");  // the preloaded view serves the first opening
    }
}

TEST_F(UISceneTest, ScreenChangeFrameByFrame) {
    AddTemplate<TestScreen>("Home", ViewType::Screen);
    AddTemplate<TestScreen>("Shop", ViewType::Screen, true);
    Init();
    EXPECT_EQ(manager->GoToScreen("Home"), "Home_1");
    // A first screen has nothing to exit, so its change ends on the second frame, and that is also
    // when it becomes current and the lock goes.
    struct Row { Lines hooks; const char* current; bool locked; } first[] = {
        {{"Home_1:OnEnterBegin"}, "", true},
        {{"Home_1:OnEnterEnd"}, "Home_1", false},
    };
    EXPECT_EQ(TakeJournal(), (Lines{"Home_1:OnLoad"}));
    for (const auto& r : first) {
        Step();
        EXPECT_EQ(TakeJournal(), r.hooks);
        EXPECT_EQ(manager->CurrentScreen() ? manager->CurrentScreen()->ViewName() : "", r.current);
        EXPECT_EQ(manager->Interactable(), !r.locked);
    }
    EXPECT_EQ(manager->PrevScreenTemplateName(), "");

    EXPECT_EQ(manager->GoToScreen("Shop"), "Shop_2");
    EXPECT_EQ(manager->GoToScreen("Home"), "");  // a change is under way
    EXPECT_FALSE(manager->Interactable());
    EXPECT_EQ(manager->GetScreen("Shop_2")->ViewName(), "Shop_2");
    // The new screen exists from the request on but stays invisible until its OnEnterBegin, one
    // frame later.
    EXPECT_FALSE(manager->GetScreen("Shop_2")->canvas()->enabled());
    // With an old screen the change takes four frames. In the third row there is no current
    // screen: the old one is destroyed, and the new one takes over only with its OnEnterEnd.
    Row second[] = {
        {{"Home_1:OnExitBegin", "Shop_2:OnEnterBegin"}, "Home_1", true},
        {{"Home_1:OnExitEnd"}, "Home_1", true},
        {{"Home_1:OnUnload"}, "", true},  // closed and destroyed: absent
        {{"Shop_2:OnEnterEnd"}, "Shop_2", false},
    };
    EXPECT_EQ(TakeJournal(), (Lines{"Shop_2:OnLoad"}));
    for (const auto& r : second) {
        Step();
        EXPECT_EQ(TakeJournal(), r.hooks);
        EXPECT_EQ(manager->CurrentScreen() ? manager->CurrentScreen()->ViewName() : "", r.current);
        EXPECT_EQ(manager->Interactable(), !r.locked);
    }
    EXPECT_EQ(manager->PrevScreenTemplateName(), "");  // Home was not cached: destroyed
    manager->GoToScreen("Home");
    Step(4);
    ASSERT_NE(manager->CurrentScreen(), nullptr);
    EXPECT_EQ(manager->PrevScreenTemplateName(), "Shop");  // cached: its view still exists
    auto* shop = manager->GetViewTemplate("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(manager->GoToScreen("Shop"), "Shop_2");  // the cached view again
    Step(4);
    ASSERT_NE(manager->CurrentScreen(), nullptr);
    // Reuse runs OnLoad again on the same view, so the count goes up to 2; a newly made view would
    // stand at 1.
    EXPECT_EQ(manager->CurrentScreen()->LoadCount(), 2);
    EXPECT_FALSE(manager->CurrentScreen()->IsFirstLoad());
}

TEST_F(UISceneTest, ScreenTransitionsEndOneFrameAfterTheLaterOne) {
    AddTemplate<TestScreen>("A", ViewType::Screen);
    AddTemplate<TestScreen>("B", ViewType::Screen);
    Init();
    manager->GoToScreen("A");
    Step(2);
    manager->CurrentScreen()->gameObject().AddComponent<TimedTransition>()->seconds = 0.5f;
    manager->GoToScreenNormalEffect("B");
    auto* b = manager->GetScreen("B_2");
    // The entering screen's player ends on frame 4, two frames before the exiting one, and must
    // not hasten OnExitEnd.
    b->gameObject().AddComponent<TimedTransition>()->seconds = 0.3f;
    TakeJournal();
    // +1 both start; the 0.5 s exit ends on +6; OnExitEnd on +7.
    std::vector<std::pair<int, std::string>> seen;
    // Empty frames add nothing to seen, so the comparison also proves that no hook ran on frames 2
    // to 6.
    for (int f = 1; f <= 10; ++f) {
        Step();
        for (auto& line : TakeJournal()) seen.push_back({f, line});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::string>>{{1, "A_1:OnExitBegin"}, {1, "B_2:OnEnterBegin"},
                                                              {7, "A_1:OnExitEnd"}, {8, "A_1:OnUnload"},
                                                              {9, "B_2:OnEnterEnd"}}));
    // A player without the asked tag's clip, or none at all, is a transition of no time.
    manager->GoToScreenNormalEffect("A");
    Step(8);
    // The first A was destroyed when B came in, so this is a new view with the next number, after
    // A_1 and B_2.
    EXPECT_EQ(manager->CurrentScreen()->ViewName(), "A_3");
}

TEST_F(UISceneTest, WindowOpenAndCloseWithTheOverlay) {
    AddTemplate<TestScreen>("Home", ViewType::Screen);
    AddTemplate<TestWindow>("Low", ViewType::Window, false, 0);
    AddTemplate<TestWindow>("High", ViewType::Window, false, 10);
    Init();
    manager->GoToScreen("Home");
    Step(2);
    TakeJournal();
    EXPECT_EQ(manager->PopupWindow("High"), "High_2");
    EXPECT_FALSE(manager->Interactable());
    // The overlay is placed within the request itself, directly below the window, before any frame
    // has passed.
    EXPECT_EQ(PopupOrder(), "tmpl_Overlay(Clone) High_2");
    // The first window waits one frame for the overlay to enter, so its own hooks come on the
    // second and third frames.
    struct Row { Lines hooks; bool locked; } open[] = {
        {{}, true},                          // overlay Enter
        {{"High_2:OnEnterBegin"}, true},
        {{"High_2:OnEnterEnd"}, false},
    };
    EXPECT_EQ(TakeJournal(), (Lines{"High_2:OnLoad"}));
    for (const auto& r : open) {
        Step();
        EXPECT_EQ(TakeJournal(), r.hooks);
        EXPECT_EQ(manager->Interactable(), !r.locked);
    }
    EXPECT_TRUE(manager->GetWindow("High_2")->canvas()->enabled());
    // A lower order opened later lies below; the overlay moves under the top window.
    manager->PopupWindow("Low");
    EXPECT_EQ(PopupOrder(), "Low_3 tmpl_Overlay(Clone) High_2");
    EXPECT_EQ(manager->GetTopWindow()->ViewName(), "High_2");
    // Lets Low finish opening, so that the close below starts without a lock left from another
    // transition.
    Step(3);
    TakeJournal();
    manager->CloseTopWindow();
    // Three frames, because the overlay stays for the window that remains and has no exit to wait
    // for.
    Row close2[] = {{{"High_2:OnExitBegin"}, true}, {{"High_2:OnExitEnd"}, true}, {{"High_2:OnUnload"}, false}};
    for (const auto& r : close2) {
        Step();
        EXPECT_EQ(TakeJournal(), r.hooks);
        EXPECT_EQ(manager->Interactable(), !r.locked);
    }
    EXPECT_EQ(PopupOrder(), "tmpl_Overlay(Clone) Low_3");
    manager->CloseWindow("Low_3");
    // For the last window the overlay exits first, which adds an empty frame at the front: four
    // frames instead of three.
    Row close1[] = {{{}, true}, {{"Low_3:OnExitBegin"}, true}, {{"Low_3:OnExitEnd"}, true}, {{"Low_3:OnUnload"}, false}};
    for (const auto& r : close1) {
        Step();
        EXPECT_EQ(TakeJournal(), r.hooks);
        EXPECT_EQ(manager->Interactable(), !r.locked);
    }
    EXPECT_EQ(PopupOrder(), "");  // the overlay removed itself
    // Looks at the sorter's own list as well, since an entry left there would not show in the
    // order of objects.
    EXPECT_TRUE(manager->popupSorter()->layers()[0].items.empty());
    EXPECT_EQ(manager->GetWindowCount(), 0);
    // An index out of range gives null, here a negative one on an empty list.
    EXPECT_EQ(manager->GetWindow(-1), nullptr);
}

TEST_F(UISceneTest, OrdersChangedThroughTheSorterAreSetAgainByTheNextOpening) {
    AddTemplate<TestWindow>("W", ViewType::Window);
    Init();
    manager->PopupWindow("W");
    manager->PopupWindow("W");
    Step(4);
    EXPECT_EQ(PopupOrder(), "W_1 tmpl_Overlay(Clone) W_2");
    auto& sorter = *manager->popupSorter();
    // Order 50 lifts W_1 above both the overlay and W_2. Sorting alone leaves the overlay under
    // W_2; the next opening puts it under the new top window.
    sorter.SetSortingOrder(kx::RefTo(*manager->GetWindow("W_1")->rectTransform()), 50);
    sorter.Sort();
    EXPECT_EQ(PopupOrder(), "tmpl_Overlay(Clone) W_2 W_1");
    manager->PopupWindow("W");
    EXPECT_EQ(PopupOrder(), "W_2 W_1 tmpl_Overlay(Clone) W_3");  // W_1 back to 0, after W_2 since the sort
    Step(4);
    // Unregistered and registered again by the game code: its order is set again too.
    auto w2 = kx::RefTo(*manager->GetWindow("W_2")->rectTransform());
    sorter.UnregisterChild(w2);
    // With -5 kept, W_2 would lie below W_1. The order expected at the end, with W_2 on top, shows
    // that the value was replaced.
    sorter.RegisterChild(w2, PopupSortingLayer::Dialog, -5);
    manager->CloseTopWindow();
    Step(4);
    EXPECT_EQ(PopupOrder(), "W_1 tmpl_Overlay(Clone) W_2");
}

TEST_F(UISceneTest, CloseAllWindowClosesTopFirstOneAfterTheOther) {
    AddTemplate<TestWindow>("W", ViewType::Window);
    Init();
    for (int i = 0; i < 3; ++i) manager->PopupWindow("W");
    Step(4);
    std::vector<int> closed;
    for (int i = 0; i < 3; ++i)
        manager->GetWindow(i)->onClose.AddListener([&closed, i](int) { closed.push_back(i); });
    TakeJournal();
    manager->CloseAllWindow();
    EXPECT_EQ(manager->PopupWindow("W"), "");  // refused while all close
    int unlockedAt = -1;
    // Stops at the first unlocked frame; the limit of 20 keeps a lock that is never released from
    // looping on, and leaves unlockedAt at -1.
    for (int f = 1; f <= 20 && unlockedAt < 0; ++f) {
        Step();
        if (manager->GetWindowCount() > 0) {
            // The lock must hold between two closes as well: a gap would let input through while
            // windows remain.
            EXPECT_FALSE(manager->Interactable());
        }
        if (manager->Interactable()) unlockedAt = f;
    }
    EXPECT_EQ(closed, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(unlockedAt, 4 + 3 + 3);  // the last (with the overlay's exit) 4 frames, the others 3
    auto lines = TakeJournal();
    EXPECT_EQ(lines.front(), "W_3:OnExitBegin");
    EXPECT_EQ(lines.back(), "W_1:OnUnload");
}

TEST_F(UISceneTest, Widgets) {
    AddTemplate<TestWidget>("Ten", ViewType::Widget, false, 10);
    AddTemplate<TestWidget>("Five", ViewType::Widget, false, 5);
    Init();
    manager->AddWidget("Ten");
    std::string five = manager->AddWidgetNormalEffect("Five");
    EXPECT_TRUE(manager->Interactable());  // widgets never lock
    EXPECT_EQ(manager->GetWidgetCount(), 2);
    // Widgets share the popup layer with windows but are counted apart, so neither count includes
    // the other's views.
    EXPECT_EQ(manager->GetWindowCount(), 0);
    // Five was added later but has the lower order, so it lies below Ten. There is no overlay in
    // the list, since widgets do not bring one.
    EXPECT_EQ(PopupOrder(), "Five_2 Ten_1");
    // With no overlay to wait for, a widget is open after two frames, one fewer than a first
    // window.
    Step(2);
    EXPECT_EQ(TakeJournal(), (Lines{"Ten_1:OnLoad", "Five_2:OnLoad", "Ten_1:OnEnterBegin", "Five_2:OnEnterBegin",
                                    "Ten_1:OnEnterEnd", "Five_2:OnEnterEnd"}));
    manager->RemoveWidget(*manager->GetWidget(five));
    manager->RemoveWidget(five);  // already closing: ignored
    Step(3);
    // Each exit hook appears once, which shows that the second removal did not start another
    // close.
    EXPECT_EQ(TakeJournal(), (Lines{"Five_2:OnExitBegin", "Five_2:OnExitEnd", "Five_2:OnUnload"}));
    EXPECT_EQ(manager->GetTopWidget()->ViewName(), "Ten_1");
    auto all = manager->GetAllUIViews();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(manager->GetUIView<WidgetView>(), manager->GetWidget(0));
    EXPECT_EQ(manager->GetUIViews<WindowView>().size(), 0u);
}

TEST_F(UISceneTest, ViewNamesCacheReuseAndMain) {
    AddTemplate<TestWindow>("Home", ViewType::Window);
    AddTemplate<TestWindow>("Shop", ViewType::Window, true);
    Init();
    // The number goes up with every view made, whatever its template: Home_1, Home_2, then Shop_3.
    EXPECT_EQ(manager->PopupWindow("Home"), "Home_1");
    EXPECT_EQ(manager->PopupWindow("Home"), "Home_2");
    EXPECT_EQ(manager->PopupWindow("Shop"), "Shop_3");
    Step(4);
    auto home = manager->GetWindow("Home_1")->gameObject().ref();
    auto shop = manager->GetWindow("Shop_3")->gameObject().ref();
    manager->CloseAllWindow();
    // Three windows need 4 + 3 + 3 frames, as the last one also waits for the overlay's exit.
    Step(10);
    EXPECT_FALSE(home);  // not cached: destroyed
    EXPECT_TRUE(shop);   // cached: kept, unloaded
    EXPECT_EQ(manager->PopupWindow("Shop"), "Shop_3");
    EXPECT_EQ(manager->GetWindow("Shop_3")->LoadCount(), 2);
    // A cached template has a single view, so a second opening while it is up gives an empty name
    // and a warning instead of a copy.
    EXPECT_EQ(manager->PopupWindow("Shop"), "");  // its one view is open: refused
    EXPECT_TRUE(logs.Contains(kx::LogLevel::Warning, "cached view of Shop is open"));
    EXPECT_EQ(manager->GetLayer(static_cast<LayerName>(0)), nullptr);
    // The loading bar's template can be looked up under the same name that ShowLoadingBar uses.
    EXPECT_EQ(manager->GetViewTemplate("UILoadingBar")->value, manager->m_LoadingBarTemplate);

    auto second = kx::GameObject::Create("second");
    auto other = second->AddComponent<UIManager>();
    EXPECT_EQ(UIManager::Main(), manager.get());
    EXPECT_EQ(UIManager::Main(), manager.get());  // cached
    kx::Destroy(*root);
    // The remembered manager was destroyed with its object, so Main() has to search again and
    // finds the remaining one.
    EXPECT_EQ(UIManager::Main(), other.get());
    kx::Destroy(*second);
    auto plain = kx::GameObject::Create("plain");
    plain->AddComponent<UIManager>();
    auto tagged = kx::GameObject::Create("tagged");
    tagged->SetTag("UIRoot");
    auto wanted = tagged->AddComponent<UIManager>();
    // The manager on the object tagged UIRoot wins, although the untagged one was created earlier.
    EXPECT_EQ(UIManager::Main(), wanted.get());
}

TEST_F(UISceneTest, LockWaitsForDisableFlagAndTransitions) {
    AddTemplate<TestScreen>("S", ViewType::Screen);
    Init();
    manager->disableFlag = 1;
    manager->GoToScreen("S");
    // Two frames would finish this first change; the lock is still on afterwards because of
    // disableFlag alone, as the IsTransiting check confirms.
    Step(4);
    EXPECT_FALSE(manager->Interactable());
    EXPECT_FALSE(manager->IsTransiting());
    manager->disableFlag = 0;
    // Clearing the flag does not release the lock by itself; TrySetEnable has to be called
    // afterwards.
    manager->TrySetEnable();
    EXPECT_TRUE(manager->Interactable());
    // The lock reaches the views below: not interactable, so the back key ignores them.
    manager->SetInteractable(false);
    EXPECT_FALSE(manager->CurrentScreen()->IsInteractable());
    // A view set to ignore its parents stays interactable although the manager's lock is still on.
    manager->CurrentScreen()->SetIgnoreParentInteractable(true);
    EXPECT_TRUE(manager->CurrentScreen()->IsInteractable());
}

}  // namespace
}  // namespace Orvanta::UI::testing
