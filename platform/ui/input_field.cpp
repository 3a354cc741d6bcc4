/*
 * Cleans incoming text, stores it, and updates the text component and placeholder before listeners
 * are told.
 */
#include "platform/ui/input_field.h"

#include "platform/game_object.h"
#include "platform/utf8.h"

namespace kx {

std::string InputField::Clean(std::string_view value) const {
    std::string s = utf8::Sanitize(value);
    // Cut after sanitising, so the limit counts valid code points.
    if (characterLimit > 0) s = utf8::Truncate(s, static_cast<size_t>(characterLimit));
    return s;
}

void InputField::Sync() {
    if (auto t = textComponent.get()) t->SetText(m_Text);
    if (auto p = placeholder.get()) p->gameObject().SetActive(m_Text.empty());
}

void InputField::SetText(std::string_view value) {
    std::string s = Clean(value);
    if (s == m_Text) return;
    m_Text = std::move(s);
    Sync();
    // Keeps the field alive if a listener drops the last reference.
    auto keep = shared_from_this();
    onValueChanged.Invoke(m_Text);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    m_Text = Clean(value);
    Sync();
}

void InputField::EndEdit() {
    m_focused = false;
    auto keep = shared_from_this();
    // Listeners get a copy, unaffected if one sets new text.
    std::string t = m_Text;
    onEndEdit.Invoke(t);
}

}  // namespace kx
