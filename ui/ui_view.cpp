/*
 * Prepares a view on each load and routes its button clicks. Loading resets the transform, fits
 * the safe-area child and binds the buttons; a click turns the button's object name into a message
 * sent to the view's own object, so handlers are matched by name at run time. Unloading removes
 * the listeners by the keys kept from binding, which pair with the buttons by position.
 */
#include "ui/ui_view.h"

#include <cctype>

#include "foundation/audio_player.h"
#include "foundation/tag_console.h"
#include "foundation/transform_extension.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "ui/ui_manager.h"
#include "ui/ui_util.h"

namespace Orvanta::UI {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: tolower on a negative char value is undefined.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void RemoveAll(std::string& s, std::string_view what) {
    // An empty what would never let the loop end. The search goes on from the cut, so text joined
    // across it is not matched: "bbtntn" less "btn" leaves "btn".
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at)) s.erase(at, what.size());
}

}  // namespace

std::string UIView::ButtonMessageName(std::string_view name) {
    std::string rest(name);
    // The longer prefix is tried first; otherwise "btn_ok" would keep its underscore and give
    // "OnBtn_okClick".
    if (Lower(name.substr(0, 4)) == "btn_")
        rest.erase(0, 4);
    else if (Lower(name.substr(0, 3)) == "btn")
        rest.erase(0, 3);
    RemoveAll(rest, "btn");
    RemoveAll(rest, "Btn");
    // Names such as "btn_Btn" end here, before rest[0] is touched.
    if (rest.empty()) return {};
    rest[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    return "OnBtn" + rest + "Click";
}

void UIView::OnPreloadBase() {
    KXCommon::TransformExtension::Reset(transform());
    if (auto* rt = rectTransform()) KXCommon::TransformExtension::ToFull(*rt);
}

void UIView::OnPreload() {
    OnPreloadBase();
    _preloaded = true;
}

void UIView::LoadView() {
    LoadBase();
    OnPreloadBase();
    SetSafeAreaContainer();
    InitActionButtons();
}

void UIView::OnLoad(const std::any&) { LoadView(); }

void UIView::OnUnload() {
    UIViewBase::OnUnload();
    UninitActionButtons();
}

std::vector<kx::Ref<UIButton>> UIView::GetActionButtons() { return gameObject().GetComponentsInChildren<UIButton>(true); }

void UIView::InitActionButtons() {
    UninitActionButtons();  // a second load without an unload binds nothing twice
    actionButtons = GetActionButtons();
    for (auto& b : actionButtons)
        m_buttonListenerKeys.push_back(b->onClick().AddListener([this](UIButton& button) { OnActionBtnClick(button); }));
}

void UIView::UninitActionButtons() {
    // After an unload the keys are empty while actionButtons keeps its entries, so the shorter
    // length rules and a repeated call does nothing.
    for (size_t i = 0; i < actionButtons.size() && i < m_buttonListenerKeys.size(); ++i)
        if (auto* b = actionButtons[i].get()) b->onClick().RemoveListener(m_buttonListenerKeys[i]);
    m_buttonListenerKeys.clear();
}

void UIView::OnActionBtnClick(UIButton& button) {
    std::string message = ButtonMessageName(button.gameObject().name());
    // A button without a message logs a warning, yet its click sound can still play below.
    if (message.empty()) {
        kx::Log::Warning("[" + TemplateName() + "] button '" + button.gameObject().name() + "' names no handler", &gameObject());
    } else {
        auto keep = shared_from_this();
        kx::SendMessage(gameObject(), message);
    }
    if (IsDestroyed()) return;
    if (button.PlayClickAudio())
        if (auto* m = OwnerManager()) PlayOneShot(m->DefaultAudio().buttonClickClip);
}

void UIView::PlayOneShot(const kx::Ref<kx::AudioClip>& clip) {
    if (clip) KXCommon::AudioPlayer::PlaySoundOneShot(clip);
}

kx::Rect UIView::GetSafeArea() const {
    // In the editor, a view without a manager, or whose manager does not apply the configured
    // area, gets the whole screen.
    if (!kx::Engine::Current().application().isEditor) return kx::Screen::safeArea();
    if (auto* m = OwnerManager(); m && m->applyEditorSafeArea()) return m_EditorSafeArea;
    return {0, 0, static_cast<float>(kx::Screen::width()), static_cast<float>(kx::Screen::height())};
}

void UIView::SetSafeAreaContainer() {
    auto* container = m_SafeAreaContainer.get();
    if (!container) return;
    kx::Rect area = GetSafeArea();
    UIUtil::FitToScreenSafeArea(*container, area);
    // The logged area is the one asked for, even when the fitting replaced it with the whole
    // screen.
    if (UIManager::logEnable)
        KXCommon::TagConsole::LogFormat(UIManager::logTag, "{0} Set safe area container: offsetMin={1}, offsetMax={2}, safeRect={3}",
                                        TemplateName(), UIUtil::ToText(container->offsetMin()),
                                        UIUtil::ToText(container->offsetMax()), UIUtil::ToText(area));
}

}  // namespace Orvanta::UI
