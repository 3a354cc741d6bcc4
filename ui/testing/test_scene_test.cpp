/*
 * Builds the scene the UI tests run in and drives it by hand: nothing moves until a test steps the
 * engine by 0.1 s frames. SetUp starts the clock and registers the test types before NewScene
 * creates a manager and its templates; a test then adds its own templates and calls Init. The
 * journal is one static list shared by all views, so it is emptied at each of these stages.
 */
#include "ui/testing/test_scene.h"

namespace Orvanta::UI::testing {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void TimedTransition::PlayTransitionAnim(const std::string&, std::function<void()> callback) {
    ++plays;
    // The tween animates nothing: its getter is constant and its setter discards the value, so
    // only the duration counts.
    kx::Tweens::To([] { return 0.f; }, [](float) {}, 1, seconds)
        ->SetTarget(kx::RefTo(static_cast<kx::Component&>(*this)))
        .OnComplete(std::move(callback));
}

void StartUiEngine(kx::Engine& engine) {
    RegisterUITypes();
    engine.application().screenWidth = 1080;
    engine.application().screenHeight = 1920;
    for (int i = 0; i < 3; ++i) engine.Step(0.1);
}

void UISceneTest::SetUp() {
    StartUiEngine(engine);
    auto& r = kx::TypeRegistry::Instance();
    r.Register<TestScreen>("Test.TestScreen").Base<ScreenView>();
    r.Register<TestWindow>("Test.TestWindow").Base<WindowView>();
    r.Register<TestWidget>("Test.TestWidget").Base<WidgetView>();
    r.Register<TimedTransition>("Test.TimedTransition");
    Journal().clear();
    NewScene();
}

void UISceneTest::NewScene() {
    if (root) kx::Destroy(*root);
    // Cleared after the old root is destroyed, so hooks noted during that teardown do not reach
    // the new scene's journal.
    Journal().clear();
    root = kx::GameObject::Create("UIRoot");
    auto rt = root->AddComponent<kx::RectTransform>();
    root->AddComponent<kx::Canvas>();
    root->AddComponent<kx::CanvasGroup>();
    manager = root->AddComponent<UIManager>();
    manager->m_ViewRoot = rt;
    manager->m_ModelOverlayTemplate = MakeObject<ModalOverlay>("Overlay", false);
    manager->m_LoadingBarTemplate = MakeObject<UILoadingBar>("Bar");
    manager->m_LoadingBarTemplate->gameObject().AddComponent<UIButton>();
    manager->m_MessageTemplate = MakeObject<MessageView>("Toast");
}

void UISceneTest::TearDown() { Journal().clear(); }

void UISceneTest::Init() {
    manager->InitAsync();
    // At most 50 frames (5 s), so a manager that never becomes ready cannot hang the test.
    for (int i = 0; i < 50 && !manager->Initialized(); ++i) Step();
    TakeJournal();
}

void UISceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(0.1);
}

std::string UISceneTest::PopupOrder() const {
    std::string s;
    for (auto* c : manager->GetLayer(LayerName::Popup)->gameObject().children()) s += (s.empty() ? "" : " ") + c->name();
    return s;
}

std::vector<std::string> UISceneTest::TakeJournal() { return std::exchange(Journal(), {}); }

}  // namespace Orvanta::UI::testing
