/*
 * Calls back inside the play call itself; an empty callback is skipped.
 */
#include "ui/ui_view_transition_anim.h"

namespace Orvanta::UI {

void UIViewTransitionAnim::PlayTransitionAnim(const std::string&, std::function<void()> callback) {
    if (callback) callback();
}

}  // namespace Orvanta::UI
