// The preload screens' own view manager: opens a view from a template under one root, hands it
// its arguments and loads it; closes a view by unloading and destroying it; shows the standard
// dialog. main is the manager created last, held weakly (absent once it is destroyed).
#pragma once

#include <memory>
#include <type_traits>

#include "boot/screens/preload_screen_services.h"
#include "boot/screens/simple_dialog_args.h"
#include "boot/screens/simple_view.h"
#include "platform/object_template.h"
#include "platform/transform.h"

namespace Skarnel::UI {

class PreloadToolBar;

class SimpleUIManager : public kx::Component {
public:
    // Registers the type (and its properties) with the type registry.
    static void RegisterType();
    kx::Ref<kx::Transform> viewRoot;
    std::shared_ptr<const kx::ObjectTemplate> dialogTemplate;
    PreloadScreenServices services;
    // The start-up component's tool-bar handlers and preload view; none before it sets them.
    std::shared_ptr<PreloadToolBar> toolBar;

    static kx::Ref<SimpleUIManager> main() { return mainRef(); }
    // The preload text of key through main's services; the key itself without a manager.
    static std::string Localize(std::string_view key) {
        auto m = main();
        return m ? m->services.Text(key) : std::string(key);
    }
    static void SetMain(const kx::Ref<SimpleUIManager>& manager) { mainRef() = manager; }

    void Awake() override;

    template <class TView>
    kx::Ref<TView> ShowView(const std::shared_ptr<const kx::ObjectTemplate>& tmpl) {
        return ShowView<TView>(tmpl, typename TView::Args{});
    }
    template <class TView, class TArgs>
    kx::Ref<TView> ShowView(const std::shared_ptr<const kx::ObjectTemplate>& tmpl, TArgs args) {
        static_assert(std::is_base_of_v<ISimpleView, TView>);
        auto go = Instantiate(tmpl);
        if (!go) return {};
        auto view = go->template GetComponent<TView>();
        if (!view) return {};
        view->viewArgs = std::move(args);
        view->OnLoad();
        return view;
    }
    // Unloads and destroys the view; an absent view does nothing.
    template <class TView>
    void CloseView(const kx::Ref<TView>& view) {
        if (auto* v = view.get()) CloseView(static_cast<ISimpleView&>(*v));
    }
    void CloseView(ISimpleView& view);
    void ShowDialog(SimpleDialogArgs args);

    // Loads "UIPrefabs/" + name from the application's resources; none when absent.
    static std::shared_ptr<const kx::ObjectTemplate> LoadViewTemplate(std::string_view name);

private:
    kx::Ref<kx::GameObject> Instantiate(const std::shared_ptr<const kx::ObjectTemplate>& tmpl);
    static kx::Ref<SimpleUIManager>& mainRef();
};

}  // namespace Skarnel::UI
