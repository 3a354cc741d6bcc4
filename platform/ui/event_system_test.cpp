/*
 * Drives pointer, selection and submit input through the static routing calls, without an event
 * system component, and checks which handlers ran and in what order. Most pointer tests click on
 * squares laid out on the fixture's canvas and compare counters, a journal of events or a button's
 * state and tint. The control tests call input field, slider, toggle and scrollbar directly and
 * check clamping and change events. Tables of steps share one scene, so hover, selection and
 * counters carry over from row to row unless a loop resets them.
 */
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/clock.h"
#include "platform/testing/canvas_test.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace kx {
namespace {

// Adds a button builder to the canvas fixture, whose canvas and engine the tests use.
class PointerTest : public CanvasTest {
protected:
    // A button covering the square (x, y, size) with an image child that receives the hits.
    Ref<Button> MakeButton(GameObject* parent, float x, float y, float size, int& clicks) {
        auto go = Place(parent, {x, y, size, size}, "btn");
        go->AddComponent<Image>();
        auto b = go->AddComponent<Button>();
        // The counter is captured by reference, so it must outlive the button.
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(PointerTest, ClickGoesToTheTopmostHitAndItsHandler) {
    int below = 0, above = 0;
    MakeButton(canvas.get(), 0, 0, 50, below);
    auto top = MakeButton(canvas.get(), 25, 25, 50, above);
    // The squares cover 0 to 50 and 25 to 75 on both axes. Counts are running totals: the second
    // click raises above to 1 and leaves below at 1.
    struct Case { Vector2 at; bool handled; int below, above; } cases[] = {
        {{10, 10}, true, 1, 0},
        {{30, 30}, true, 1, 1},   // overlap: the later sibling is on top
        {{75, 75}, true, 1, 2},   // edges are inside
        {{90, 90}, false, 1, 2},  // nothing there
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EventSystem::Click(c.at), c.handled);
        EXPECT_EQ(below, c.below);
        EXPECT_EQ(above, c.above);
    }
    // With its image out of hit testing the upper button is passed over, and the same point now
    // reaches the lower one.
    top->GetComponent<Image>()->raycastTarget = false;
    EventSystem::Click({30, 30});
    EXPECT_EQ(below, 2);
}

TEST_F(PointerTest, CanvasGroupsGateClicksAndInteraction) {
    int clicks = 0;
    auto group = GameObject::Create("group");
    group->SetParent(canvas.get(), false);
    group->AddComponent<RectTransform>()->StretchToParent();
    auto g = group->AddComponent<CanvasGroup>();
    auto b = MakeButton(group.get(), 0, 0, 50, clicks);
    // The first two flags belong to the outer group, the next two to the inner group on the button
    // itself.
    struct Case { bool interactable, blocks, ignoreParentsInner, innerInteractable; int clicks; } cases[] = {
        {true, true, false, true, 1},
        {false, true, false, true, 0},   // not interactable: hit but ignored
        {true, false, false, true, 0},   // does not block raycasts: no hit
        {false, true, true, true, 1},    // inner group ignores the outer one
        {true, true, false, false, 0},
    };
    auto inner = b->gameObject().AddComponent<CanvasGroup>();
    for (const auto& c : cases) {
        clicks = 0;
        g->SetInteractable(c.interactable);
        g->SetBlocksRaycasts(c.blocks);
        // Written as plain fields, so unlike the two setters above these writes send no change
        // notice.
        inner->ignoreParentGroups = c.ignoreParentsInner;
        inner->interactable = c.innerInteractable;
        EventSystem::Click({10, 10});
        EXPECT_EQ(clicks, c.clicks);
        // Missing a click does not mean disabled: in the third row the raycast finds nothing, yet
        // the button is still interactable. Only rows where the hit lands and is refused expect
        // Disabled.
        EXPECT_EQ(b->currentSelectionState() == SelectionState::Disabled, c.clicks == 0 && c.blocks);
    }
    g->SetAlpha(0.5f);
    inner->alpha = 0.5f;
    // The inner group must stop ignoring its parents for the alphas to multiply: 0.5 * 0.5 = 0.25.
    inner->ignoreParentGroups = false;
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b->gameObject()), 0.25f);
}

TEST_F(PointerTest, InactiveOrDestroyedButtonsDoNotClick) {
    int clicks = 0;
    auto b = MakeButton(canvas.get(), 0, 0, 50, clicks);
    b->gameObject().SetActive(false);
    // A direct Click on the inactive button must not count either; the total of 1 further down
    // covers it.
    b->Click();
    EXPECT_FALSE(EventSystem::Click({10, 10}));
    b->gameObject().SetActive(true);
    // The button destroys its own object in the middle of its click. That click still reports as
    // handled, and the next one finds nothing to hit.
    b->onClick.AddListener([&] { Destroy(b->gameObject()); });
    EXPECT_TRUE(EventSystem::Click({10, 10}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EventSystem::Click({10, 10}));
}

// The expected lists show that onValueChanged fires once per real change, with the cleaned text,
// while onEndEdit fires only on EndEdit.
TEST(Controls, InputFieldCleansAndNotifies) {
    Engine engine;
    auto go = GameObject::Create("input");
    auto f = go->AddComponent<InputField>();
    f->characterLimit = 3;
    std::vector<std::string> changed, ended;
    f->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    f->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    f->SetText("ab");
    f->SetText("ab");                   // unchanged: no event
    f->SetText("\xE5\xA7\x93\xE5\x90\x8D\xE5\xAD\x97\xE5\xAD\x97");  // cut to three code points
    f->SetText("a\xFF");                // broken byte replaced
    f->EndEdit();
    EXPECT_EQ(changed, (std::vector<std::string>{"ab", "\xE5\xA7\x93\xE5\x90\x8D\xE5\xAD\x97", "a\xEF\xBF\xBD"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"a\xEF\xBF\xBD"}));
    // Clears the text without adding a fourth entry.
    f->SetTextWithoutNotify("");
    EXPECT_EQ(changed.size(), 3u);
}

TEST(Controls, SliderToggleScrollbarClampAndNotify) {
    Engine engine;
    auto go = GameObject::Create("c");
    auto s = go->AddComponent<Slider>();
    std::vector<float> values;
    s->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The order matters: 2 clamps to 1 and -1 to 0, so the slider already stands at 0 when NaN
    // maps to the minimum, and no fourth event follows.
    for (float v : {0.5f, 2.f, -1.f, std::nanf("")}) s->SetValue(v);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.f, 0.f}));  // NaN becomes the minimum (no change)
    auto t = go->AddComponent<Toggle>();
    int flips = 0;
    t->onValueChanged.AddListener([&](bool) { ++flips; });
    t->OnPointerClick({});
    // The click has already switched the toggle on, so setting it to true again is no change and
    // flips stays at 1.
    t->SetIsOn(true);
    EXPECT_TRUE(t->isOn);
    EXPECT_EQ(flips, 1);
    auto sb = go->AddComponent<Scrollbar>();
    sb->SetValue(5);
    EXPECT_EQ(sb->value(), 1.f);
}

// Writes every event it receives to a shared journal as object name and event. The journal must be
// set before the first event arrives, since Note does not check it. It does not handle selection,
// so selecting its object leaves no entry.
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler, IPointerEnterHandler,
                  IPointerExitHandler, ISubmitHandler {
    std::vector<std::string>* journal = nullptr;
    void Note(const char* what) { journal->push_back(gameObject().name() + ":" + what); }
    void OnPointerDown(const PointerEventData& e) override { Note(e.button == InputButton::Right ? "down-right" : "down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
    void OnSubmit(const BaseEventData&) override { Note("submit"); }
};

TEST_F(PointerTest, PointerEventsRouteByHitTest) {
    std::vector<std::string> journal;
    auto make = [&](const char* name, float x) {
        auto go = GameObject::Create(name);
        go->SetParent(canvas.get(), false);
        auto rt = go->AddComponent<RectTransform>();
        // Anchors and pivot at zero make x the left edge: a covers 0 to 40 and b covers 50 to 90.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->SetAnchoredPosition({x, 0});
        rt->sizeDelta = {40, 40};
        go->AddComponent<Image>();
        go->AddComponent<Recorder>()->journal = &journal;
        return go;
    };
    auto a = make("a", 0);
    auto b = make("b", 50);
    // Rows depend on their order. The clicks on b log no enter because the pointer is already
    // there from the second row. PointerUp does not move the hover, so after the release over a
    // the pointer still counts as over b, and the move to 95 logs only b's exit.
    struct Row { std::function<void()> act; std::vector<std::string> want; } rows[] = {
        {[] { EventSystem::PointerMove({10, 10}); }, {"a:enter"}},
        {[] { EventSystem::PointerMove({60, 10}); }, {"a:exit", "b:enter"}},
        {[] { EventSystem::Click({60, 10}); }, {"b:down", "b:up", "b:click"}},
        {[] { EventSystem::Click({60, 10}, InputButton::Right); }, {"b:down-right", "b:up", "b:click"}},
        // Released elsewhere: up to the pressed object, no click.
        {[] { EventSystem::PointerDown({60, 10}); EventSystem::PointerUp({10, 10}); }, {"b:down", "b:up"}},
        {[] { EventSystem::PointerMove({95, 95}); }, {"b:exit"}},
        {[&] { EventSystem::SetSelectedGameObject(a.get()); EventSystem::Submit(); }, {"a:submit"}},
        {[&] {
             PointerEventData e;
             // Calls the handlers on one object directly, with no press or hit test involved.
             EventSystem::Execute<IPointerUpHandler>(*a, e, &IPointerUpHandler::OnPointerUp);
         }, {"a:up"}},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        journal.clear();
        rows[i].act();
        EXPECT_EQ(journal, rows[i].want);
    }
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), a.get());
    // The selection does not keep a destroyed object: it reads as null afterwards, and Submit has
    // no target.
    Destroy(*a);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(EventSystem::Submit());
}

TEST_F(PointerTest, StatesTintTheTargetGraphicOverTheFadeInUnscaledTime) {
    int clicks = 0;
    auto b = MakeButton(canvas.get(), 0, 0, 50, clicks);
    auto image = b->GetComponent<Image>();
    b->targetGraphic = image;
    // Two steps of 0.1 seconds complete the fade, so the first tint column is the midpoint and the
    // second the target colour.
    b->colors.fadeDuration = 0.2f;
    // With scaled time stopped, the tint can only move if the fade runs on unscaled time.
    Time::SetTimeScale(0);
    // Each fade starts from the tint the previous row ended on. Pressing goes from 0.9607843 to
    // 0.7843137 and is at 0.872549 halfway. Selected and highlighted share a tint, so clearing the
    // selection changes the state but not the colour.
    struct Row { std::function<void()> act; SelectionState state; float tintAfterOneFrame; float tintAfterTwo; } rows[] = {
        {[] { EventSystem::PointerMove({10, 10}); }, SelectionState::Highlighted, 0.9803921f, 0.9607843f},
        {[] { EventSystem::PointerDown({10, 10}); }, SelectionState::Pressed, 0.872549f, 0.7843137f},
        {[] { EventSystem::PointerUp({10, 10}); }, SelectionState::Selected, 0.872549f, 0.9607843f},
        {[] { EventSystem::SetSelectedGameObject(nullptr); }, SelectionState::Highlighted, 0.9607843f, 0.9607843f},
        {[] { EventSystem::PointerMove({90, 90}); }, SelectionState::Normal, 0.9803921f, 1},
        {[&] { b->SetInteractable(false); }, SelectionState::Disabled, 0.8921568f, 0.7843137f},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        rows[i].act();
        EXPECT_EQ(b->currentSelectionState(), rows[i].state);
        engine.Step(0.1);
        EXPECT_NEAR(image->tint().r, rows[i].tintAfterOneFrame, 1e-5);
        engine.Step(0.1);
        EXPECT_NEAR(image->tint().r, rows[i].tintAfterTwo, 1e-5);
    }
    // The disabled colour also lowers alpha, which the red channel checked in the loop would not
    // show.
    EXPECT_EQ(image->tint().a, 0.5f);
    EXPECT_EQ(clicks, 1);
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace kx
