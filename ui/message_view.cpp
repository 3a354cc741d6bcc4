/*
 * Plays a toast as a chain of fade, wait and fade, each step started by the end of the one before.
 * Every step looks the view up again and stops if it is gone, so the callback may not come.
 */
#include "ui/message_view.h"

#include "platform/tween.h"

namespace Orvanta::UI {

void MessageView::Show(const std::string&, const std::string&, const std::any&,
                       std::function<void(const std::string&)> callback) {
    if (auto* rt = rectTransform()) rt->SetAnchoredPosition({0, 0});
    auto* group = canvasGroup();
    if (!group) return;
    kx::Ref<MessageView> self = kx::RefTo(*this);
    // The end alpha is read before From sets the start to 0.
    kx::Tweens::DOFade(*group, group->alpha, 0.3)->From(0.f).OnComplete([self, callback] {
        auto* v = self.get();
        if (!v) return;
        v->WaitForSecondsDo(3.0f, [self, callback] {
            auto* view = self.get();
            if (!view || !view->canvasGroup()) return;
            kx::Tweens::DOFade(*view->canvasGroup(), 0, 0.3)->OnComplete([self, callback] {
                if (auto* end = self.get(); end && callback) callback(end->ViewName());
            });
        });
    });
}

}  // namespace Orvanta::UI
