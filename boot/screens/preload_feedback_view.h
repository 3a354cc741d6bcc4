// The feedback form: a problem report with a contact address, checked, sent as a
// "USER_FEEDBACK" request and answered with a notice; 10 seconds between successful reports.
#pragma once

#include <string>
#include <string_view>

#include "boot/screens/simple_view.h"
#include "boot/screens/view_bindings.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace Skarnel::UI {

class PreloadFeedbackView : public SimpleView<NullViewArgs> {
public:
    // Registers the type (and its properties) with the type registry.
    static void RegisterType();
    static constexpr size_t kMaxEmailLength = 90;     // code points
    static constexpr size_t kMaxContentLength = 1000;
    static constexpr int kCooldownSeconds = 10;

    kx::Ref<kx::Button> m_CloseBtn, m_SubmitBtn;
    kx::Ref<kx::InputField> m_FeedbackInputField, m_EmailInputField;
    kx::Ref<kx::Text> m_SubmitBtnText;
    std::string m_UiGrayMat = "UIGray";
    kx::Ref<kx::Text> m_CountTimeText, m_TitleText, m_FeedbackPlaceholder, m_EmailText;
    kx::Ref<kx::GameObject> m_DarkBg;

    std::string emailText;
    std::string feedbackText;
    int feedbackCD = 0;
    int lastSendTime = -99;

    void OnLoad() override;
    void Unload() override;

    // Text that is not UTF-8 is kept with its broken sequences replaced.
    void OnUserFeedbackInput(const std::string& text);
    void OnEmailAddrInput(const std::string& text);
    void CloseWindow();
    void OnSubmitBtnClick();
    void RefreshBtn();
    void OnRequestResponse(int sendId, const std::string& answer);
    void OnRequestError(int sendId, int code, const std::string& message);
    void ShowTips(std::string_view key);

    // The first failing check's notice key, or empty when the form may be sent.
    static std::string CheckForm(const std::string& email, const std::string& content);
    // True when text contains an address: word@domain.tld, hyphens allowed inside domain labels.
    static bool ContainsEmail(const std::string& text);

private:
    void OnSubmitFinish(bool success);
    static int GameSeconds();
    ViewBindings m_bindings;
    kx::RoutineHandle m_refresh;
    int m_pendingSend = 0;
};

}  // namespace Skarnel::UI
