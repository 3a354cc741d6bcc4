// The common view: enter and exit hooks the manager drives, the back-key hook, buttons bound by
// object name to "OnBtn{0}Click" messages, click and enter sounds, and a child fitted to the
// screen's safe area on every load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/math.h"
#include "ui/ui_button.h"
#include "ui/ui_view_base.h"


namespace Orvanta::UI {

class UIView : public UIViewBase {
public:
    bool m_PlayEnterAudio = true;
    bool m_PlayAndroidBackAudio = true;
    kx::Ref<kx::RectTransform> m_SafeAreaContainer;
    kx::Rect m_EditorSafeArea{};
    std::vector<kx::Ref<UIButton>> actionButtons;

    bool PlayEnterAudio() const { return m_PlayEnterAudio; }
    bool PlayAndroidBackAudio() const { return m_PlayAndroidBackAudio; }
    kx::RectTransform* SafeAreaContainer() const { return m_SafeAreaContainer.get(); }

    virtual void OnEnterBegin() {}
    virtual void OnEnterEnd() {}
    virtual void OnExitBegin() {}
    virtual void OnExitEnd() {}
    virtual void OnAndroidBack() {}

    void OnPreload() override;
    void OnLoad(const std::any& args = {}) override;
    void OnUnload() override;

    // The message a button of that object name sends: "OnBtn{0}Click" with the name less its
    // "btn_" or "btn" prefix (any case) and every "btn" and "Btn", first letter upper-cased;
    // empty when nothing is left.
    static std::string ButtonMessageName(std::string_view objectName);

protected:
    // Every UIButton on the view's object and below, inactive ones included.
    virtual std::vector<kx::Ref<UIButton>> GetActionButtons();
    void OnPreloadBase();
    kx::Rect GetSafeArea() const;
    void SetSafeAreaContainer();
    void InitActionButtons();
    void UninitActionButtons();
    void OnActionBtnClick(UIButton& button);
    // Plays clip once through the audio player (nothing without a clip).
    static void PlayOneShot(const kx::Ref<kx::AudioClip>& clip);

private:
    void LoadView();
    std::vector<int> m_buttonListenerKeys;  // by position in actionButtons
};

}  // namespace Orvanta::UI
