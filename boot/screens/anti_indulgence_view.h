// The real-name and age check: a name and an identity number, checked while typed, sent as an
// "ANTI_INDULGENCE" request and resent while no answer has come; one of four result windows
// follows. The same view carries the consent step for the user agreement and privacy policy.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/screens/hyperlink_text.h"
#include "boot/screens/preload_screen_services.h"
#include "boot/screens/simple_view.h"
#include "boot/screens/view_bindings.h"
#include "platform/game_object.h"
#include "platform/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace Skarnel::UI {

class AntiIndulgenceView : public SimpleView<NullViewArgs> {
public:
    struct AntiIndulgenceResult {
        int result = 0;  // 0 verified, 1 in progress, 2 failed
        int age = 0;     // read when result is 0
    };

    // The outcome of the form check: ok, and the warning to show (empty hides the warning).
    struct FormCheck {
        bool ok = false;
        std::string warning;
    };

    static constexpr int c_retryTims = 5;
    static constexpr double c_retryInterval = 10.0;
    static constexpr double kRequestTimeoutSeconds = 30.0;
    static constexpr int kChannelId = 10;

    kx::Ref<kx::GameObject> m_VerifyWindow, m_Under18Window, m_VerifySuccessWindow, m_VerifyFailWindow,
        m_VerifyingWindow, m_LoadingWindow, m_PrivacyAgreementWindow, m_UserProtocolWindow;
    kx::Ref<kx::InputField> m_NameInput, m_IDInput;
    kx::Ref<kx::Button> m_ComitBtn;
    kx::Ref<kx::Button> m_CloseUnder18Btn, m_CloseVerifySuccessBtn, m_CloseVerifyFailBtn, m_CloseVerifyingBtn;
    kx::Ref<kx::GameObject> m_WarningObj;
    kx::Ref<kx::Text> m_WarningText;
    kx::Ref<kx::RectTransform> m_LoadingTrans;
    kx::Ref<HyperlinkText> m_HyperlinkText;
    kx::Ref<kx::Toggle> m_PrivacyAgreementToggle;
    kx::Ref<kx::Button> m_PrivacyOkBtn, m_PrivacyCancelBtn;
    kx::Ref<kx::Text> m_UserProtocolTitleText, m_UserProtocolContentText;
    kx::Ref<kx::Button> m_CloseUserProtocolBtn;
    kx::Ref<kx::GameObject> m_TipsObj;
    kx::Ref<kx::Scrollbar> m_ScrollbarVertical;

    std::function<void()> onVerifySuccess;
    bool m_isSubmit = false;
    kx::TweenPtr m_RotateTween;
    int tipCount = 0;
    bool serverError = false;
    int retCode = -1;

    void OnLoad() override;
    void Unload() override;

    // The verification service: the test endpoint on test devices, else the production one.
    static std::string GetRealNameAuthUrl();
    // Builds and sends one request for the given texts; returns its send id or -1.
    int AntiIndulgence(const std::string& verifyName, const std::string& verifyId);
    // The request body for the given texts, as sent.
    static std::string BuildRequestBody(const std::string& verifyName, const std::string& verifyId);

    void OnCheckEditName(const std::string& text);
    void OnCheckEditID(const std::string& text);
    void OnEndEdit(const std::string& text);
    void OnComitBtnClick();
    void OnCloseUnder18BtnClick();
    void OnCloseVerifySuccessBtnClick();
    void OnCloseVerifyFailBtnClick();
    void OnCloseVerifyingBtnClick();
    void OnHerfLinkClick(const std::string& target);
    void OnCloseUserProtocolBtnClick();
    void OnPrivacyOkBtnClick();
    void OnPrivacyCancelBtnClick();

    // The answer's result record as JSON text; unreadable text counts as an error.
    void OnAntiIndulgenceAnswer(int sendId, const std::string& resultJson);
    void OnAntiIndulgenceSuccess(int sendId, const AntiIndulgenceResult& result);
    void OnAntiIndulgenceError(int sendId, const ScreenRequestError& error);

    void SetWarnText(const std::string& text);
    void CloseWarnText();
    void VisibleLoadingWindow(bool isShow);

    // The form check on the given texts; isSubmit: the check comes from the submit button.
    static FormCheck CheckForm(std::string_view name, std::string_view id, bool isSubmit);
    // Only digits, x and X, at least one.
    static bool IsIdCharacters(std::string_view id);
    // The shape of a full 18-character number (region digits, year 18xx/19xx/20xx/3xxx, month, day).
    static bool HasFullIdShape(std::string_view id);
    // Valid UTF-8 ending with one or more ideographs U+4E00..U+9FBB.
    static bool EndsWithIdeographs(std::string_view name);

    // Reads the answer's result record; false when the text is not one.
    static bool ParseResult(const std::string& resultJson, AntiIndulgenceResult& out);

    static void RegisterType();

private:
    bool EndCheckInfo();
    void ResetInputText();
    void SetFieldText(const kx::Ref<kx::InputField>& field, const std::string& text);
    std::string FieldText(const kx::Ref<kx::InputField>& field) const;
    bool IsCurrentSend(int sendId) const;
    void ShowOnly(const kx::Ref<kx::GameObject>& window);
    kx::Routine ReTryVerify();
    kx::Routine HideTipsLater();

    ViewBindings m_bindings;
    kx::RoutineHandle m_retry;
    // The texts that passed the check at the last submit; resends send these.
    std::string m_submittedName, m_submittedId;
    // Send ids of the current submit; answers to other ids are stale.
    std::vector<int> m_sendIds;
    bool m_answered = false;  // the current submit's first answer has been handled
};

}  // namespace Skarnel::UI
