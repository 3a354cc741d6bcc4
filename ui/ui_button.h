// The framework's button: a click event with the button as argument, a least interval between
// accepted pointer clicks (unscaled time), a flag asking the view to play its click sound, a
// pressed flash on submit, and a release of a stuck pressed state when the application resumes.
#pragma once

#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace Orvanta::UI {

class UIButton : public kx::Selectable, public kx::IPointerClickHandler, public kx::ISubmitHandler {
public:
    class ButtonClickedEvent : public kx::Event<UIButton&> {};

    float m_ClickMinInterval = 0.3f;  // 0 or less: every click counts
    bool m_PlayClickAudio = true;
    ButtonClickedEvent m_OnClick;
    double lastClickTime = -1;  // unscaled time of the last pointer click handled

    float clickMinInterval() const { return m_ClickMinInterval; }
    void SetClickMinInterval(float value) { m_ClickMinInterval = value; }
    bool PlayClickAudio() const { return m_PlayClickAudio; }
    ButtonClickedEvent& onClick() { return m_OnClick; }
    void SetOnClick(ButtonClickedEvent value) { m_OnClick = std::move(value); }

    // Primary button only; a click within the interval after the last one is dropped.
    void OnPointerClick(const kx::PointerEventData& eventData) override;
    // The click without interval, then the pressed state shown for the fade duration.
    void OnSubmit(const kx::BaseEventData& eventData) override;
    void OnApplicationPause(bool paused) override;

private:
    void Press();
    kx::Routine OnFinishSubmit();
};

}  // namespace Orvanta::UI
