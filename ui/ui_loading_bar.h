// The loading bar: a view above everything while the game waits. A tap on the bar's button
// cancels once the cancel time has passed (never with a cancel time of 0 or less); the back key
// cancels at once when allowed, else acts as a tap. A cancel hides the owner manager's bar.
#pragma once

#include <any>
#include <map>
#include <string>

#include "platform/event.h"
#include "platform/ui/text.h"
#include "ui/ui_view.h"

namespace Orvanta::UI {

// The arguments of UILoadingBar::OnLoad: "cancelTime" (float), "allowAdrbackCancelDirectly"
// (bool), "message" (text).
using LoadingBarArgs = std::map<std::string, std::any>;

class UILoadingBar : public UIView {
public:
    kx::Ref<kx::Text> m_MessageText;
    kx::Event<> onCanceled;

    bool IsCancelled() const { return _cancelled; }
    // Throws kx::InvalidCastError when args is not a LoadingBarArgs or a value has another
    // type, naming the key.
    void OnLoad(const std::any& args = {}) override;
    void OnAndroidBack() override;

protected:
    void OnBtnCloseClick(UIButton& button);
    void CancelLoading();

private:
    bool _cancelled = false;
    double _beginTime = 0;
    float _cancelTime = 8.0f;
    bool _allowAdrbackCancelDirectly = true;
    kx::Ref<UIButton> m_closeButton;
    int m_closeKey = 0;
};

}  // namespace Orvanta::UI
