/*
 * Runs an overlay's life from set-up to a single exit end. Flags set through std::exchange let
 * set-up, the start of the exit and its end happen once each. A finished exit tween, ExitNow and
 * destruction during an exit all meet in EndExit, which undoes the overlay's effects, runs the
 * stored callbacks and then destroys the object if asked to.
 */
#include "ui/modal_overlay.h"

#include "foundation/transform_extension.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "ui/ui_manager.h"

namespace Orvanta::UI {

void ModalOverlay::SetViewManager(UIManager& manager) { uiManager = kx::RefTo(manager); }

void ModalOverlay::Enter(Callback callback) {
    SetUpOnce();
    if (callback) callback(*this);
}

void ModalOverlay::Exit(Callback callback) {
    if (m_exitEnded) return;
    SetUpOnce();
    if (callback) m_exitCallbacks.push_back(std::move(callback));
    if (!std::exchange(m_exiting, true)) PlayExit();
}

void ModalOverlay::ExitNow() { ExitEnd(); }

void ModalOverlay::SetUpOnce() {
    if (!std::exchange(m_setUp, true)) SetUp();
}

void ModalOverlay::ExitEnd() { EndExit(true); }

void ModalOverlay::EndExit(bool destroyObject) {
    // The flag goes up before anything else runs, because a callback may call Exit again and
    // destroying the object leads back here through OnDestroy.
    if (std::exchange(m_exitEnded, true)) return;
    m_exiting = true;
    // Holds the overlay in memory even if a callback destroys its object.
    auto keep = shared_from_this();
    OnExitEnd();
    auto callbacks = std::move(m_exitCallbacks);
    m_exitCallbacks.clear();
    for (auto& cb : callbacks) cb(*this);
    if (destroyObject && !gameObject().IsDestroyed()) kx::Destroy(gameObject());
}

void ModalOverlay::OnDestroy() {
    if (m_exiting) EndExit(false);  // destroyed mid-exit: the callbacks still come, once
}

void ModalOverlay::StretchOverParent(kx::Transform& t) {
    t.localPosition = {};
    t.localScale = {1, 1, 1};
    if (auto* rt = dynamic_cast<kx::RectTransform*>(&t)) KXCommon::TransformExtension::ToFull(*rt);
}

std::function<void()> ModalOverlay::Completion(Callback callback) {
    if (!callback) return {};
    return [self = kx::RefTo(*this), callback = std::move(callback)] {
        if (auto* o = self.get()) callback(*o);
    };
}

std::function<void()> ModalOverlay::ExitCompletion() {
    return [self = kx::RefTo(*this)] {
        if (auto* o = self.get()) o->ExitEnd();
    };
}

}  // namespace Orvanta::UI
