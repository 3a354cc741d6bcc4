/*
 * Carries out the tool bar's actions through the screens' manager and does nothing when there is
 * none. The repair and the age notice span two steps, opening a view and reacting to its close, so
 * this object must outlive the views it opens.
 */
#include "boot/screens/preload_tool_bar.h"

#include <exception>

#include "boot/screens/preload_feedback_view.h"
#include "boot/screens/simple_ui_manager.h"
#include "platform/log.h"

namespace Skarnel::UI {

void PreloadToolBar::SetToolBarVisible(bool visible) {
    if (auto* v = preloadView.get()) v->SetToolBarVisible(visible);
}

void PreloadToolBar::ShowFeedbackView() {
    if (auto m = SimpleUIManager::main())
        m->ShowView<PreloadFeedbackView>(SimpleUIManager::LoadViewTemplate("PreloadFeedbackView"));
}

void PreloadToolBar::HandleRepairBtnClick() {
    auto m = SimpleUIManager::main();
    // Leaves before the bar is hidden; with no dialog to close, nothing would show it again.
    if (!m) return;
    SetToolBarVisible(false);
    const auto& s = m->services;
    SimpleDialogArgs args;
    args.title = s.Text("repair_btn");
    args.content = s.Text("repair_tips");
    args.confirmBtnText = s.Text("battle_btn_sure");
    args.cancelBtnText = s.Text("battle_btn_cancel");
    args.needCancelBtn = true;
    args.closeCallback = [this, repair = s.repair](DialogCloseDetail detail) {
        if (detail == DialogCloseDetail::Confirm) {
            // An exception from the repair is caught so that the line showing the bar again still
            // runs.
            try {
                if (repair) repair();
                else kx::Log::Error("repair: no repair step configured");
            } catch (const std::exception& e) {
                kx::Log::Error(std::string("repair failed: ") + e.what());
            }
        }
        SetToolBarVisible(true);
    };
    m->ShowDialog(std::move(args));
}

void PreloadToolBar::HandleAgeBtnClick() {
    // Both are checked: if the view went away without its close event, the flag is still set but
    // the reference is empty, and the notice can open again.
    if (isAgeTipsShown && ageTipsView) return;
    auto m = SimpleUIManager::main();
    if (!m) return;
    auto view = m->ShowView<AgeTipsView>(SimpleUIManager::LoadViewTemplate("AgeTipsView"));
    // The flag is still false here, so the next click tries again.
    if (!view) return;
    ageTipsView = view;
    m_ageCloseKey = view->onClose.AddListener([this] { AgeTipsViewClose(); });
    isAgeTipsShown = true;
}

void PreloadToolBar::AgeTipsViewClose() {
    if (auto* v = ageTipsView.get()) v->onClose.RemoveListener(m_ageCloseKey);
    m_ageCloseKey = 0;
    isAgeTipsShown = false;
}

}  // namespace Skarnel::UI
