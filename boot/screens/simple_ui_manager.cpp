/*
 * Opens views under one root and closes them again, and keeps the reference through which the rest
 * of the screens find the manager. Awake makes the manager the main one and loads the dialog
 * template, so ShowDialog depends on it having run.
 */
#include "boot/screens/simple_ui_manager.h"

#include "boot/preload_const.h"
#include "boot/screens/simple_dialog_view.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/property_codec.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace Skarnel::UI {

kx::Ref<SimpleUIManager>& SimpleUIManager::mainRef() {
    static kx::Ref<SimpleUIManager> value;
    return value;
}

void SimpleUIManager::Awake() {
    // Overwrites any earlier manager, so the last one to wake is main.
    SetMain(kx::RefTo(*this));
    dialogTemplate = LoadViewTemplate("PreloadDialogView");
}

std::shared_ptr<const kx::ObjectTemplate> SimpleUIManager::LoadViewTemplate(std::string_view name) {
    return kx::Resources::LoadTemplate(PreloadConst::CombineUIPrefabPath(name));
}

kx::Ref<kx::GameObject> SimpleUIManager::Instantiate(const std::shared_ptr<const kx::ObjectTemplate>& tmpl) {
    // The empty result travels on through ShowView, whose caller gets an empty view.
    if (!tmpl) {
        kx::Log::Warning("SimpleUIManager: no view template");
        return {};
    }
    kx::GameObject* parent = viewRoot ? &viewRoot->gameObject() : &gameObject();
    auto go = tmpl->Instantiate(parent);
    // Makes the copy visible even if its template is inactive.
    go->SetActive(true);
    return go;
}

void SimpleUIManager::CloseView(ISimpleView& view) {
    kx::GameObject& go = view.gameObject();
    // Unloading comes first, while the view's object and children still exist.
    view.Unload();
    kx::Destroy(go);
}

void SimpleUIManager::ShowDialog(SimpleDialogArgs args) {
    ShowView<SimpleDialogView>(dialogTemplate, std::move(args));
}

void SimpleUIManager::RegisterType() {
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<SimpleUIManager>("Skarnel.UI.SimpleUIManager"), viewRoot);
}

}  // namespace Skarnel::UI
