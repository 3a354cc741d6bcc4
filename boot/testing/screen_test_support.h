// Test fixture for the preload screens: an engine on the demo resources, a canvas with the
// screens' manager, a recording request client and a preload view with its tool bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/testing/boot_test_support.h"
#include "boot/screens/preload_tool_bar.h"
#include "boot/screens/screen_types.h"
#include "boot/screens/simple_ui_manager.h"
#include "platform/app_settings.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Skarnel::UI::testing {

// Builds a canvas with a screen manager whose outside services are replaced, so tests can open
// screens and answer their requests by hand. SetUp gives the manager the fake request client, a
// marking localizer and the tool bar. Views are then opened through the manager from the resource
// templates, and Send just records what it gets: a request stays pending until the test calls a
// callback stored in sent.
class FakeRequests : public IPreloadRequests {
public:
    struct Sent {
        int id;
        std::string url, body;
        double timeout;
        std::function<void(int, const std::string&)> onSuccess;
        std::function<void(int, const ScreenRequestError&)> onError;
    };
    int Send(const std::string& url, const std::string& body, std::function<void(int, const std::string&)> ok,
             std::function<void(int, const ScreenRequestError&)> err, double timeout) override {
        // Ids start at 1, so a recorded request never returns the negative id or 0 that could be
        // taken for a refusal.
        int id = ++m_next;
        sent.push_back({id, url, body, timeout, std::move(ok), std::move(err)});
        return id;
    }
    // A callback that sends again grows this vector and may move its entries, so references into
    // it do not last across such a call.
    std::vector<Sent> sent;

private:
    int m_next = 0;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScreenTypes();
        engine.resources().SetRoot(Skarnel::testing::DemoResources());
        engine.settings().Set("plexo_id", "123456");
        engine.settings().Set("backend_host", "backend.test");
        auto canvas = kx::GameObject::Create("Canvas");
        canvas->AddComponent<kx::RectTransform>();
        canvas->AddComponent<kx::Canvas>();
        manager = canvas->AddComponent<SimpleUIManager>();
        manager->viewRoot = kx::RefTo(canvas->transform());
        manager->services.requests = requests;
        // Marks text that went through localization: the key "ok" comes out as "T(ok)", while a
        // raw string stays bare.
        manager->services.localize = [](std::string_view k) { return "T(" + std::string(k) + ")"; };
        manager->services.userAgreementUrl = "https://legal.test/agreement";
        manager->services.privacyPolicyUrl = "https://legal.test/privacy";
        manager->toolBar = toolBar;
    }
    void OpenPreloadView() {
        toolBar->preloadView = manager->ShowView<PreloadView>(SimpleUIManager::LoadViewTemplate("PreloadView"));
        // A fatal assertion leaves just this helper; the calling test runs on unless it checks for
        // the failure itself.
        ASSERT_TRUE(toolBar->preloadView);
    }
    template <class T>
    kx::Ref<T> Open(const char* name) {
        return manager->ShowView<T>(SimpleUIManager::LoadViewTemplate(name));
    }
public:
    // Searches from the root objects of the current engine, so it also finds views that were not
    // opened through Open.
    template <class T>
    static std::vector<kx::Ref<T>> Live() {
        std::vector<kx::Ref<T>> out;
        for (auto* root : kx::Engine::Current().RootObjects())
            for (auto& v : root->GetComponentsInChildren<T>()) out.push_back(v);
        return out;
    }

protected:
    // Declared first so that it is destroyed last, after the references and the tool bar below.
    kx::Engine engine;
    std::shared_ptr<FakeRequests> requests = std::make_shared<FakeRequests>();
    std::shared_ptr<PreloadToolBar> toolBar = std::make_shared<PreloadToolBar>();
    kx::Ref<SimpleUIManager> manager;
};

}  // namespace Skarnel::UI::testing
