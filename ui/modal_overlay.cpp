#include "ui/modal_overlay.h"

#include "platform/engine.h"
#include "ui/ui_manager.h"

namespace Orvanta::UI {

void ModalOverlay::SetViewManager(UIManager& manager) { uiManager = kx::RefTo(manager); }

void ModalOverlay::Enter(Callback callback) {
    if (callback) callback(*this);
}

void ModalOverlay::Exit(Callback callback) {
    if (AddExitCallback(std::move(callback))) ExitEnd();
}

bool ModalOverlay::AddExitCallback(Callback callback) {
    if (m_exitEnded) return false;
    if (callback) m_exitCallbacks.push_back(std::move(callback));
    return true;
}

void ModalOverlay::ExitEnd() {
    if (m_exitEnded) return;
    m_exitEnded = true;
    auto keep = shared_from_this();
    auto callbacks = std::move(m_exitCallbacks);
    m_exitCallbacks.clear();
    for (auto& cb : callbacks) cb(*this);
    if (!gameObject().IsDestroyed()) kx::Destroy(gameObject());
}

}  // namespace Orvanta::UI
