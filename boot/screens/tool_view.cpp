/*
 * Runs a tool bar that carries its own confirmation panel instead of opening a dialog through the
 * manager. Start binds the four buttons and shows the two on the bar; repair opens the panel, and
 * only its confirm button runs the repair step held in the main manager's services.
 */
#include "boot/screens/tool_view.h"

#include <exception>

#include "boot/screens/simple_ui_manager.h"
#include "platform/log.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"

namespace Skarnel::UI {
namespace {

// Without a manager the label shows the key itself; a field left unset is skipped.
void Label(const kx::Ref<kx::Text>& t, std::string_view key) {
    if (auto* p = t.get()) p->SetText(SimpleUIManager::Localize(key));
}

}  // namespace

void ToolView::Start() {
    m_bindings.Add(m_FeedbackBtn, &kx::Button::onClick, [this] { OnClickFeedbackBtn(); });
    m_bindings.Add(m_RepairBtn, &kx::Button::onClick, [this] { OnClickRepairBtn(); });
    m_bindings.Add(m_DialogViewCancelBtn, &kx::Button::onClick, [this] { OnClickDialogViewCancelBtn(); });
    m_bindings.Add(m_DialogViewConfirmBtn, &kx::Button::onClick, [this] { OnClickDialogViewConfirmBtn(); });
    InitPanel();
}

void ToolView::ShowFeedbackBtn() {
    if (auto* b = m_FeedbackBtn.get()) b->gameObject().SetActive(true);
    Label(m_FeedbackBtnText, "ui_feedback");
}

void ToolView::ShowRepairBtn() {
    if (auto* b = m_RepairBtn.get()) b->gameObject().SetActive(true);
    Label(m_RepairBtnText, "repair_btn");
}

void ToolView::OnClickFeedbackBtn() {
    if (auto* v = m_FeedbackView.get()) v->SetActive(true);
}

// Only opens and labels the panel; nothing is repaired yet. The texts are looked up at each
// opening, so they follow the services in place at that moment.
void ToolView::OnClickRepairBtn() {
    if (auto* v = m_DialogView.get()) v->SetActive(true);
    Label(m_DialogViewContent, "repair_tips");
    Label(m_DialogViewTitle, "repair_btn");
    Label(m_DialogViewCancelText, "battle_btn_cancel");
    Label(m_DialogViewConfirmText, "battle_btn_sure");
}

void ToolView::OnClickDialogViewCancelBtn() {
    if (auto* v = m_DialogView.get()) v->SetActive(false);
}

void ToolView::OnClickDialogViewConfirmBtn() {
    auto m = SimpleUIManager::main();
    try {
        // The step is checked before the call because calling an empty std::function throws. No
        // manager and no step end in the same error entry.
        if (m && m->services.repair) m->services.repair();
        else kx::Log::Error("repair: no repair step configured");
    } catch (const std::exception& e) {
        // A failed repair ends here as a log entry, so the exception doesn't leave the click
        // handler.
        kx::Log::Error(std::string("repair failed: ") + e.what());
    }
}

void ToolView::RegisterType() {
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<ToolView>("Skarnel.UI.ToolView"),
                  m_FeedbackBtn, m_FeedbackBtnText, m_FeedbackView, m_RepairBtn, m_RepairBtnText, m_DialogView,
                  m_DialogViewCancelBtn, m_DialogViewConfirmBtn, m_DialogViewContent, m_DialogViewTitle,
                  m_DialogViewCancelText, m_DialogViewConfirmText);
}

}  // namespace Skarnel::UI
