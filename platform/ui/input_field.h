// A single text entry. Text set by the player or by code is made valid UTF-8 (broken sequences
// become U+FFFD) and cut to the character limit; changes raise onValueChanged, the end of an
// edit raises onEndEdit.
#pragma once

#include <string>

#include "platform/event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace kx {

class InputField : public Selectable, public IPointerClickHandler {
public:
    int characterLimit = 0;  // code points; 0 is no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_Text; }
    // Sets the text and raises onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    bool isFocused() const { return m_focused; }
    void ActivateInputField() { m_focused = IsInteractable(); }
    // Ends the edit: drops the focus and raises onEndEdit with the text.
    void EndEdit();
    void OnPointerClick(const PointerEventData&) override { ActivateInputField(); }

    std::string m_Text;

private:
    std::string Clean(std::string_view value) const;
    void Sync();
    bool m_focused = false;
};

}  // namespace kx
