/*
 * Shows the start-up screen: background, progress, login button and tool bar. Loading adds the
 * background, sets the texts and attaches the listeners; unloading takes the listeners off.
 * Tool-bar clicks go to the manager's tool bar object, which calls back to hide or show the bar.
 * Widgets used directly are checked first, so a layout may lack some of them.
 */
#include "boot/screens/preload_view.h"

#include <algorithm>

#include "boot/preload_const.h"
#include "boot/screens/preload_protocol_view.h"
#include "boot/screens/preload_tool_bar.h"
#include "boot/screens/simple_ui_manager.h"
#include "boot/symbols_definition.h"
#include "platform/application.h"
#include "platform/format.h"
#include "platform/game_object.h"
#include "platform/property_codec.h"
#include "platform/resources.h"
#include "platform/type_registry.h"

namespace Skarnel::UI {
namespace {

void SetActive(const kx::Ref<kx::Transform>& t, bool active) {
    if (auto* p = t.get()) p->gameObject().SetActive(active);
}

}  // namespace

void PreloadView::OnLoad() {
    SimpleView::OnLoad();
    if (auto* b = m_AgeBtn.get()) b->gameObject().SetActive(SymbolsDefinition::ANTI_INDULGENCE());
    // Declared outside the if because the logo lookup below needs it; it stays empty when there is
    // no template.
    kx::Ref<kx::GameObject> bg;
    // Without a background group the background goes under the view itself.
    if (auto bgTemplate = kx::Resources::LoadTemplate(PreloadConst::GetLoadingBgPath()))
        bg = bgTemplate->Instantiate(m_BgGroup ? &m_BgGroup->gameObject() : &gameObject());
    if constexpr (SymbolsDefinition::PRESET_INTL()) {
        const bool traditional = kx::Application::systemLanguage() == "ChineseTraditional";
        // Switches on one logo and leaves the other as the template has it. Any system language
        // but "ChineseTraditional" gets LogoEn, and no background means no logo.
        if (auto* logo = bg ? bg->Find(traditional ? "Bg/LogoTc" : "Bg/LogoEn") : nullptr) logo->SetActive(true);
        if (auto* b = m_ProtocolBtn.get()) b->gameObject().SetActive(false);
    }
    if (auto* t = m_FeedbackBtnText.get()) t->SetText(SimpleUIManager::Localize("ui_feedback"));
    if (auto* t = m_RepairBtnText.get()) t->SetText(SimpleUIManager::Localize("repair_btn"));
    m_bindings.Add(m_FeedbackBtn, &kx::Button::onClick, [this] { OnFeedbackBtnClick(); });
    m_bindings.Add(m_RepairBtn, &kx::Button::onClick, [this] { OnRepairBtnClick(); });
    m_bindings.Add(m_AgeBtn, &kx::Button::onClick, [this] { OnAgeBtnClick(); });
    m_bindings.Add(m_ProtocolBtn, &kx::Button::onClick, [this] { OnProtocolBtnClick(); });
    // Kept out of m_bindings because ShowLoginBtn removes and adds this listener on its own, which
    // needs its key.
    if (auto* b = m_LoginBtn.get()) m_loginKey = b->onClick.AddListener([this] { OnLoginBtnClick(); });
}

void PreloadView::Unload() {
    SimpleView::Unload();
    m_bindings.Clear();
    if (auto* b = m_LoginBtn.get()) b->onClick.RemoveListener(m_loginKey);
    m_loginKey = 0;
}

void PreloadView::SetToolBarVisible(bool visible) { SetActive(m_ToolBarGroup, visible); }
bool PreloadView::IsToolBarVisible() const { return m_ToolBarGroup && m_ToolBarGroup->gameObject().activeSelf(); }
void PreloadView::SetProgressBarVisible(bool visible) { SetActive(m_ResProgressGroup, visible); }
void PreloadView::SetProgress(float pcnt) {
    if (auto* s = m_ResSlider.get()) s->SetValue(pcnt);
}
void PreloadView::SetProgressText(std::string text) {
    if (auto* t = m_ResProgressText.get()) t->SetText(std::move(text));
}
void PreloadView::SetLoadingStateText(std::string text) {
    if (auto* t = m_LoadingStateText.get()) t->SetText(std::move(text));
}

// A quick login shows its text with dots and has no listener, so a click on the button does
// nothing. A later call with quickLogin false attaches it again.
void PreloadView::ShowLoginBtn(bool isShow, bool quickLogin) {
    if (auto* t = m_LoginBtnText.get()) t->SetText(quickLogin ? SimpleUIManager::Localize("login_quick_login") + "..." : SimpleUIManager::Localize("login_login_now"));
    if (auto* b = m_LoginBtn.get()) {
        // The old listener goes before a new one is added. Otherwise each call would add another,
        // and one click would run the login callback several times.
        b->onClick.RemoveListener(m_loginKey);
        m_loginKey = quickLogin ? 0 : b->onClick.AddListener([this] { OnLoginBtnClick(); });
        b->gameObject().SetActive(isShow);
    }
    // Hiding the button does not bring the progress bar back; the caller has to show it.
    if (isShow) {
        SetLoadingStateText("");
        SetProgressBarVisible(false);
    }
}

// Dividing as doubles keeps the fraction that integers would lose. The small minimum avoids
// dividing by zero: 0 of 0 gives 0, and 5 of 0 gives 5000, which is clamped to 1.
float PreloadView::ProgressRatio(int64_t downloaded, int64_t total) {
    const double ratio = static_cast<double>(downloaded) / std::max(static_cast<double>(total), 0.001);
    return static_cast<float>(std::clamp(ratio, 0.0, 1.0));
}

// Sizes come in bytes and are divided by 1048576, while speed is printed as given and so must
// already be in MB. 1572864 of 3145728 bytes starts the text with "1.5/3.0(MB)", followed by the
// ratio 0.5 as a percentage. The sizes are not clamped, so they can pass the total while the
// percentage stops at its maximum.
std::string PreloadView::ProgressText(int64_t downloaded, int64_t total, double speed) {
    constexpr double MB = 1048576.0;
    return kx::Format("{0}/{1}(MB) {2}   speed {3}MB", kx::Format("{0:F1}", downloaded / MB), kx::Format("{0:F1}", total / MB),
                      kx::Format("{0:P1}", static_cast<double>(ProgressRatio(downloaded, total))), kx::Format("{0:F2}", speed));
}

void PreloadView::OnFeedbackBtnClick() {
    if (auto m = SimpleUIManager::main(); m && m->toolBar) m->toolBar->HandleFeedbackBtnClick();
}
void PreloadView::OnRepairBtnClick() {
    if (auto m = SimpleUIManager::main(); m && m->toolBar) m->toolBar->HandleRepairBtnClick();
}
void PreloadView::OnAgeBtnClick() {
    if (auto m = SimpleUIManager::main(); m && m->toolBar) m->toolBar->HandleAgeBtnClick();
}
// Goes straight to the manager, so it works without a tool bar object, unlike the three handlers
// above.
void PreloadView::OnProtocolBtnClick() {
    if (auto m = SimpleUIManager::main())
        m->ShowView<PreloadProtocolView>(SimpleUIManager::LoadViewTemplate("PreloadProtocolView"));
}
// The callback is looked up at the click, so it may be set after loading; while it is empty,
// clicks are ignored.
void PreloadView::OnLoginBtnClick() {
    if (m_LoginCallback) m_LoginCallback();
}

void PreloadView::RegisterType() {
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<PreloadView>("Skarnel.UI.PreloadView"),
                  m_BgGroup, m_ResProgressGroup, m_ResSlider, m_ResProgressText, m_LoadingStateText,
                  m_ToolBarGroup, m_FeedbackBtn, m_RepairBtn, m_FeedbackBtnText, m_RepairBtnText, m_AgeBtn,
                  m_ProtocolBtn, m_LoginBtn, m_LoginBtnText);
}

}  // namespace Skarnel::UI
