// A UI scene for the framework's tests: a root canvas with a manager, templates built in code
// whose views journal their hooks, a manual clock past 0.3 s at 0.1 s steps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/message_view.h"
#include "ui/modal_overlay.h"
#include "ui/screen_view.h"
#include "ui/ui_loading_bar.h"
#include "ui/ui_manager.h"
#include "ui/ui_types.h"
#include "ui/ui_view_transition_anim.h"
#include "ui/widget_view.h"
#include "ui/window_view.h"

namespace Orvanta::UI::testing {

// Registers the framework's types, sets a 1080 x 1920 screen and runs the manual clock past 0.3 s
// in 0.1 s frames, so frame sums carry rounding errors.
void StartUiEngine(kx::Engine& engine);

// Hook lines "<view name>:<hook>" of every journaling view.
std::vector<std::string>& Journal();

template <class Base>
struct Journaling : Base {
    void Note(const char* hook) { Journal().push_back(this->ViewName() + ":" + hook); }
    void OnLoad(const std::any& args = {}) override {
        Base::OnLoad(args);
        Note("OnLoad");
    }
    void OnUnload() override {
        Base::OnUnload();
        Note("OnUnload");
    }
    void OnEnterBegin() override { Note("OnEnterBegin"); }
    void OnEnterEnd() override { Note("OnEnterEnd"); }
    void OnExitBegin() override { Note("OnExitBegin"); }
    void OnExitEnd() override {
        Base::OnExitEnd();
        Note("OnExitEnd");
    }
};
struct TestScreen : Journaling<ScreenView> {};
struct TestWindow : Journaling<WindowView> {};
struct TestWidget : Journaling<WidgetView> {};

// A transition that takes `seconds` of scaled time per tag (a float tween), calling back once.
struct TimedTransition : UIViewTransitionAnim {
    float seconds = 0.3f;
    int plays = 0;
    void PlayTransitionAnim(const std::string& tag, std::function<void()> callback = {}) override;
};

class UISceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh root canvas and manager (the old root destroyed).
    void NewScene();
    // A template object (inactive) with rect transform, canvas, canvas group and a T.
    template <class T>
    kx::Ref<kx::RectTransform> MakeObject(const std::string& name, bool withCanvas = true) {
        auto go = kx::GameObject::Create("tmpl_" + name);
        go->SetActive(false);
        auto rt = go->AddComponent<kx::RectTransform>();
        if (withCanvas) {
            go->AddComponent<kx::Canvas>();
            go->AddComponent<kx::CanvasGroup>();
        }
        go->AddComponent<T>();
        return rt;
    }
    template <class T>
    void AddTemplate(const std::string& name, ViewType type, bool cache = false, int order = 0, bool preload = false) {
        manager->ViewTemplates().push_back({name, MakeObject<T>(name), type, preload, cache, order});
    }
    // Runs InitAsync and the frames until the manager is initialised.
    void Init();
    void Step(int frames = 1);
    // Children of the popup layer by object name.
    std::string PopupOrder() const;
    std::vector<std::string> TakeJournal();

    kx::Engine engine;
    kx::LogCapture logs;
    kx::Ref<kx::GameObject> root;
    kx::Ref<UIManager> manager;
};

}  // namespace Orvanta::UI::testing
