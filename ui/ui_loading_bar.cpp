/*
 * Reads the options of one showing, stamps its start time and hooks the button. A tap or the back
 * key then ends in CancelLoading once its conditions hold. An option absent from the map keeps its
 * previous value.
 */
#include "ui/ui_loading_bar.h"

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/log.h"
#include "ui/ui_manager.h"

namespace Orvanta::UI {

namespace {

template <class T>
const T* Value(const LoadingBarArgs& map, const char* key) {
    auto it = map.find(key);
    if (it == map.end()) return nullptr;
    // any_cast wants the exact type: a cancelTime stored as the double 8.0 throws and is not
    // turned into a float.
    if (auto* v = std::any_cast<T>(&it->second)) return v;
    throw kx::InvalidCastError(std::string("UILoadingBar.OnLoad: \"") + key + "\" has another type");
}

}  // namespace

void UILoadingBar::OnLoad(const std::any& args) {
    UIView::OnLoad(args);
    const auto* map = std::any_cast<LoadingBarArgs>(&args);
    if (!map) throw kx::InvalidCastError("UILoadingBar.OnLoad: the arguments are not a text-to-value map");
    if (auto* v = Value<float>(*map, "cancelTime")) _cancelTime = *v;
    if (auto* v = Value<bool>(*map, "allowAdrbackCancelDirectly")) _allowAdrbackCancelDirectly = *v;
    if (auto* text = m_MessageText.get())
        if (auto* msg = Value<std::string>(*map, "message"); msg && !msg->empty()) text->SetText(*msg);
    _beginTime = kx::Time::time();
    _cancelled = false;
    // A view loaded again still has its last listener, and one tap would run the handler twice.
    if (auto* b = m_closeButton.get()) b->onClick().RemoveListener(m_closeKey);
    m_closeButton = GetComponent<UIButton>();
    if (auto* b = m_closeButton.get())
        m_closeKey = b->onClick().AddListener([this](UIButton& button) { OnBtnCloseClick(button); });
    else
        kx::Log::Warning("[" + TemplateName() + "] the loading bar has no UIButton: only the back key cancels it",
                         &gameObject());
}

void UILoadingBar::OnBtnCloseClick(UIButton&) {
    if (_cancelTime <= 0) return;
    // With a start at 100 and a cancel time of 8, a tap at 107 is ignored and one at 108 cancels;
    // the epsilon absorbs rounding.
    if (kx::Time::time() - _beginTime + kx::kTimeEpsilon < _cancelTime) return;
    CancelLoading();
}

void UILoadingBar::CancelLoading() {
    _cancelled = true;
    // Keeps this object alive for onCanceled, should hiding the bar release it.
    auto keep = shared_from_this();
    if (auto* m = OwnerManager()) m->HideLoadingBar();
    onCanceled.Invoke();
}

void UILoadingBar::OnAndroidBack() {
    if (_allowAdrbackCancelDirectly) {
        CancelLoading();
    } else if (auto* b = m_closeButton.get()) {
        OnBtnCloseClick(*b);
    } else if (_cancelTime > 0 && kx::Time::time() - _beginTime + kx::kTimeEpsilon >= _cancelTime) {
        CancelLoading();
    }
}

}  // namespace Orvanta::UI
