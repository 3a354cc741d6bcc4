/*
 * Drives the identity form from typing to result window. Edits run the form check in a lenient
 * mode and the submit button in a strict one; a pass stores the two texts, sends them and starts a
 * resend routine. Answers and errors come back with a send id and count only while that id belongs
 * to the latest submit and no answer has been handled yet. The first readable answer stops the
 * resends and picks the window; an error only shows a warning, so an answer to another send can
 * still follow. The consent buttons either lead to this form or, for a player who already passed,
 * straight to onVerifySuccess.
 */
#include "boot/screens/anti_indulgence_view.h"

#include <algorithm>
#include <regex>

#include <nlohmann/json.hpp>

#include "boot/preload_const.h"
#include "boot/screens/preload_protocol_view.h"
#include "boot/screens/simple_ui_manager.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"
#include "platform/utf8.h"

namespace Skarnel::UI {
namespace {

constexpr char32_t kIdeographFirst = 0x4E00;
constexpr char32_t kIdeographLast = 0x9FBB;

void SetActive(const kx::Ref<kx::GameObject>& go, bool active) {
    if (auto* g = go.get()) g->SetActive(active);
}

}  // namespace

// An empty id fails here, which is why CheckForm handles the empty case for typing before it calls
// this.
bool AntiIndulgenceView::IsIdCharacters(std::string_view id) {
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || c == 'x' || c == 'X'; });
}

// Checks the layout alone: 11010519491231002X splits into 110105, 1949, 12, 31, 002 and X. The day
// group takes 01-09, 11-19 and 21-29 through its first branch and 10, 20, 30 and 31 by name, so 00
// and 32 fail. Neither the length of the month nor the check digit is tested, so 30 February
// passes.
bool AntiIndulgenceView::HasFullIdShape(std::string_view id) {
    if (id.size() != 18) return false;  // the pattern below only ever matches 18 characters
    static const std::regex re(
        R"(^[1-9]\d{5}(18|19|20|(3\d))\d{2}((0[1-9])|(1[0-2]))(([0-2][1-9])|10|20|30|31)\d{3}[0-9Xx]$)");
    return std::regex_match(id.begin(), id.end(), re);
}

// Only the last code point decides, so "Zhang三" passes and "张三" followed by a space does not. The
// validity test comes first so that Decode gets well-formed text, and the empty test keeps back()
// defined.
bool AntiIndulgenceView::EndsWithIdeographs(std::string_view name) {
    if (name.empty() || !kx::utf8::IsValid(name)) return false;
    auto points = kx::utf8::Decode(name);
    char32_t last = points.back();
    return last >= kIdeographFirst && last <= kIdeographLast;
}

// The first failing rule supplies the warning, so the order matters: an empty name is reported
// before anything about the id. While typing, an empty or unfinished id is accepted; on submit an
// empty id falls through to the character rule. Past that rule the id is pure ASCII, so size()
// counts characters: 17 is too short on submit, and 19 gets the "不存在" text on submit but passes
// while typing.
AntiIndulgenceView::FormCheck AntiIndulgenceView::CheckForm(std::string_view name, std::string_view id,
                                                            bool isSubmit) {
    if (name.empty()) return {false, "姓名 不能为空"};
    if (!EndsWithIdeographs(name)) return {false, "姓名 只能输入中文字符"};
    if (!isSubmit && id.empty()) return {true, ""};
    if (!IsIdCharacters(id)) return {false, "身份证号 只能含数字和X"};
    if (isSubmit && id.size() <= 17) return {false, "身份证号 可能过短"};
    if (!isSubmit && id.size() != 18) return {true, ""};
    if (HasFullIdShape(id)) return {true, ""};
    return {false, "身份证号 不存在"};
}

// Writes to out only on success, so a caller's record stays untouched by a bad answer.
bool AntiIndulgenceView::ParseResult(const std::string& resultJson, AntiIndulgenceResult& out) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw.
    auto j = nlohmann::json::parse(resultJson, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto readInt = [&j](const char* key, int& value) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        auto v = it->get<int64_t>();
        // The range test precedes the cast, so 99999999999 is refused rather than cut down to an
        // int.
        if (v < INT32_MIN || v > INT32_MAX) return false;
        value = static_cast<int>(v);
        return true;
    };
    AntiIndulgenceResult r;
    if (!readInt("result", r.result)) return false;
    if (r.result == 0 && !readInt("age", r.age)) return false;  // a pass without an age says nothing
    // Here the age is optional: a non-integer such as "x" is ignored and age stays 0.
    if (r.result != 0 && j.contains("age")) readInt("age", r.age);
    out = r;
    return true;
}

// An empty string means no address could be had, whether through a missing manager, an unset
// service or an exception; AntiIndulgence treats it as a send that failed.
std::string AntiIndulgenceView::GetRealNameAuthUrl() {
    auto m = SimpleUIManager::main();
    if (!m || !m->services.realNameAuthUrl) return {};
    try {
        return m->services.realNameAuthUrl(m->services.Player().isTestDevice);
    } catch (const std::exception& e) {
        kx::Log::Error(std::string("AntiIndulgenceView: no verification address: ") + e.what());
        return {};
    }
}

std::string AntiIndulgenceView::BuildRequestBody(const std::string& verifyName, const std::string& verifyId) {
    auto m = SimpleUIManager::main();
    std::string playerId = m ? m->services.Player().playerId : std::string();
    // ordered_json keeps the keys in the order written here; the plain json type would sort them
    // by name.
    nlohmann::ordered_json body = {
        {"gameID", PreloadConst::PLEXO_ID()},
        {"timestamp", PreloadConst::GetUtcTimestampForHttpRequest()},
        {"opType", "ANTI_INDULGENCE"},
        {"channelID", kChannelId},
        {"playerID", playerId},
        {"verifyName", verifyName},
        {"verifyID", verifyId},
    };
    // The replace handler substitutes invalid UTF-8, for instance in the player id, where the
    // default handler would throw.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AntiIndulgenceView::OnLoad() {
    SimpleView::OnLoad();
    // Clearing first keeps a repeated load from binding each handler twice.
    m_bindings.Clear();
    m_bindings.Add(m_NameInput, &kx::InputField::onValueChanged, [this](const std::string& t) { OnCheckEditName(t); });
    m_bindings.Add(m_IDInput, &kx::InputField::onValueChanged, [this](const std::string& t) { OnCheckEditID(t); });
    m_bindings.Add(m_NameInput, &kx::InputField::onEndEdit, [this](const std::string& t) { OnEndEdit(t); });
    m_bindings.Add(m_IDInput, &kx::InputField::onEndEdit, [this](const std::string& t) { OnEndEdit(t); });
    m_bindings.Add(m_ComitBtn, &kx::Button::onClick, [this] { OnComitBtnClick(); });
    m_bindings.Add(m_CloseUnder18Btn, &kx::Button::onClick, [this] { OnCloseUnder18BtnClick(); });
    m_bindings.Add(m_CloseVerifySuccessBtn, &kx::Button::onClick, [this] { OnCloseVerifySuccessBtnClick(); });
    m_bindings.Add(m_CloseVerifyFailBtn, &kx::Button::onClick, [this] { OnCloseVerifyFailBtnClick(); });
    m_bindings.Add(m_CloseVerifyingBtn, &kx::Button::onClick, [this] { OnCloseVerifyingBtnClick(); });
    m_bindings.Add(m_HyperlinkText, &HyperlinkText::onHrefClick, [this](const std::string& t) { OnHerfLinkClick(t); });
    m_bindings.Add(m_CloseUserProtocolBtn, &kx::Button::onClick, [this] { OnCloseUserProtocolBtnClick(); });
    m_bindings.Add(m_PrivacyOkBtn, &kx::Button::onClick, [this] { OnPrivacyOkBtnClick(); });
    m_bindings.Add(m_PrivacyCancelBtn, &kx::Button::onClick, [this] { OnPrivacyCancelBtnClick(); });
    ResetInputText();
    if (auto* t = m_PrivacyAgreementToggle.get()) t->gameObject().SetActive(false);
    SetActive(m_PrivacyAgreementWindow, false);
    SetActive(m_VerifyWindow, true);
}

void AntiIndulgenceView::Unload() {
    SimpleView::Unload();
    m_bindings.Clear();
}

void AntiIndulgenceView::SetWarnText(const std::string& text) {
    SetActive(m_WarningObj, true);
    if (auto* t = m_WarningText.get()) t->SetText(text);
}

void AntiIndulgenceView::CloseWarnText() {
    SetActive(m_WarningObj, false);
    if (auto* t = m_WarningText.get()) t->SetText("");
}

void AntiIndulgenceView::SetFieldText(const kx::Ref<kx::InputField>& field, const std::string& text) {
    if (auto* f = field.get()) f->SetText(text);
}

std::string AntiIndulgenceView::FieldText(const kx::Ref<kx::InputField>& field) const {
    auto* f = field.get();
    return f ? f->text() : std::string();
}

void AntiIndulgenceView::ResetInputText() {
    SetFieldText(m_NameInput, "");
    SetFieldText(m_IDInput, "");
    CloseWarnText();
}

// Reads the fields themselves and judges them by m_isSubmit. That flag stays true after a submit
// until a value changes, so leaving a field without editing it is still judged strictly.
bool AntiIndulgenceView::EndCheckInfo() {
    FormCheck check = CheckForm(FieldText(m_NameInput), FieldText(m_IDInput), m_isSubmit);
    if (check.warning.empty())
        CloseWarnText();
    else
        SetWarnText(check.warning);
    return check.ok;
}

// The name is not judged at each keystroke; that waits for the end of the edit, a complete id or a
// submit.
void AntiIndulgenceView::OnCheckEditName(const std::string&) { m_isSubmit = false; }

void AntiIndulgenceView::OnCheckEditID(const std::string& text) {
    m_isSubmit = false;
    // At 18 characters the whole form is checked, so a missing name can raise its own warning
    // here. At other lengths only a wrong character is reported.
    if (kx::utf8::Length(text) == 18)
        EndCheckInfo();
    else if (text.empty() || IsIdCharacters(text))
        CloseWarnText();
    else
        SetWarnText("身份证号 只能含数字和X");
}

void AntiIndulgenceView::OnEndEdit(const std::string&) { EndCheckInfo(); }

void AntiIndulgenceView::OnComitBtnClick() {
    m_isSubmit = true;
    if (!EndCheckInfo()) return;
    // Everything the previous submit left behind is reset before the new send. Emptying m_sendIds
    // is what makes answers to earlier requests stale, and retCode and serverError must be back at
    // their start values or the new routine would end at its first wake-up.
    retCode = -1;
    serverError = false;
    m_answered = false;
    m_sendIds.clear();
    m_submittedName = FieldText(m_NameInput);
    m_submittedId = FieldText(m_IDInput);
    // The old routine has to go, since it would otherwise send the new texts on its own schedule
    // beside the new one.
    StopCoroutine(m_retry);
    AntiIndulgence(m_submittedName, m_submittedId);
    m_retry = StartCoroutine(ReTryVerify());
}

// Used for the first send and for each resend. Every send gets its own id, and all of them stay
// valid for the current submit.
int AntiIndulgenceView::AntiIndulgence(const std::string& verifyName, const std::string& verifyId) {
    std::string body = BuildRequestBody(verifyName, verifyId);
    VisibleLoadingWindow(true);
    auto m = SimpleUIManager::main();
    std::string url = GetRealNameAuthUrl();
    int id = -1;
    if (m && m->services.requests && !url.empty()) {
        // The callbacks hold a reference that is looked up when they run, so an answer that comes
        // after the view is gone finds null and is dropped.
        auto self = kx::RefTo(*this);
        id = m->services.requests->Send(
            url, body,
            [self](int sendId, const std::string& result) {
                if (auto* v = self.get()) v->OnAntiIndulgenceAnswer(sendId, result);
            },
            [self](int sendId, const ScreenRequestError& e) {
                if (auto* v = self.get()) v->OnAntiIndulgenceError(sendId, e);
            },
            kRequestTimeoutSeconds);
    }
    if (id < 0) {
        kx::Log::Error("AntiIndulgenceView: the verification request could not be sent");
        // The failed id is recorded too, because OnAntiIndulgenceError ignores ids that are not in
        // the list.
        m_sendIds.push_back(id);
        OnAntiIndulgenceError(id, {-1, "request not sent"});
        return -1;
    }
    // The id becomes known only after Send returns, so this relies on the callbacks running later
    // than that.
    m_sendIds.push_back(id);
    return id;
}

// Waits before each send, as the submit has already sent once. The counter is compared before it
// drops, so it is seen as 4, 3, 2, 1, 0 and -1: six resends, 10 to 60 seconds after the submit. An
// answer or error does not cut the wait short; serverError is noticed at the next wake-up.
kx::Routine AntiIndulgenceView::ReTryVerify() {
    int counter = c_retryTims - 1;
    for (;;) {
        co_await kx::Seconds{c_retryInterval};
        if (retCode != -1 || serverError) co_return;
        AntiIndulgence(m_submittedName, m_submittedId);
        if (counter-- < 0) co_return;
    }
}

bool AntiIndulgenceView::IsCurrentSend(int sendId) const {
    return std::find(m_sendIds.begin(), m_sendIds.end(), sendId) != m_sendIds.end();
}

void AntiIndulgenceView::OnAntiIndulgenceAnswer(int sendId, const std::string& resultJson) {
    AntiIndulgenceResult result;
    if (!ParseResult(resultJson, result)) {
        kx::Log::Warning("AntiIndulgenceView: unreadable verification answer");
        // Unreadable text takes the error path, so m_answered stays false and another send can
        // still bring a usable answer.
        OnAntiIndulgenceError(sendId, {-105, "unreadable answer"});
        return;
    }
    OnAntiIndulgenceSuccess(sendId, result);
}

void AntiIndulgenceView::OnAntiIndulgenceSuccess(int sendId, const AntiIndulgenceResult& result) {
    if (!IsCurrentSend(sendId) || m_answered) {
        kx::Log::Warning("AntiIndulgenceView: a later or stale verification answer is ignored");
        return;
    }
    // Set before anything else changes, so that later answers and errors of this submit are turned
    // away.
    m_answered = true;
    VisibleLoadingWindow(false);
    retCode = result.result;
    StopCoroutine(m_retry);
    m_retry = {};
    switch (result.result) {
        case 2: ShowOnly(m_VerifyFailWindow); break;
        case 1: ShowOnly(m_VerifyingWindow); break;
        case 0: ShowOnly(result.age >= 18 ? m_VerifySuccessWindow : m_Under18Window); break;
        // An unknown result leaves the form showing, though it counts as the answer and ends the
        // resends.
        default: break;
    }
}

void AntiIndulgenceView::ShowOnly(const kx::Ref<kx::GameObject>& window) {
    SetActive(m_VerifyWindow, false);
    SetActive(window, true);
}

// Leaves m_answered alone: with several requests under way, one may fail and another still
// succeed.
void AntiIndulgenceView::OnAntiIndulgenceError(int sendId, const ScreenRequestError& error) {
    if (!IsCurrentSend(sendId) || m_answered) {
        kx::Log::Warning("AntiIndulgenceView: an error of a finished or stale verification is ignored");
        return;
    }
    serverError = true;
    VisibleLoadingWindow(false);
    SetWarnText("Error code:" + std::to_string(error.code) + ",msg:" + kx::utf8::Sanitize(error.message));
}

void AntiIndulgenceView::VisibleLoadingWindow(bool isShow) {
    SetActive(m_LoadingWindow, isShow);
    // Each resend calls this with true again, so the running tween is killed first; otherwise
    // endless rotations would pile up on one transform.
    if (m_RotateTween) {
        m_RotateTween->Kill(false);
        m_RotateTween.reset();
    }
    if (!isShow) return;
    if (auto* t = m_LoadingTrans.get()) {
        m_RotateTween = kx::Tweens::DORotate(*t, {0, 0, -360}, 2, kx::RotateMode::FastBeyond360);
        m_RotateTween->SetEase(kx::Ease::Linear).SetLoops(-1, kx::LoopType::Restart);
    }
}

void AntiIndulgenceView::OnCloseUnder18BtnClick() {
    SetFieldText(m_NameInput, "");
    SetFieldText(m_IDInput, "");
    SetActive(m_VerifyWindow, true);
    SetActive(m_Under18Window, false);
}

// Without a handler nothing changes: the window stays and no pass is recorded. Otherwise the pass
// is recorded before the callback, so the callback already sees it.
void AntiIndulgenceView::OnCloseVerifySuccessBtnClick() {
    if (!onVerifySuccess) {
        kx::Log::Error("OnVerifySuccess is Null!");
        return;
    }
    gameObject().SetActive(false);
    if (auto m = SimpleUIManager::main(); m && m->services.setAntiIndulgencePassed)
        m->services.setAntiIndulgencePassed(true);
    // A copy is called because the callback may replace the member or end the view while it runs.
    auto callback = onVerifySuccess;
    callback();
}

void AntiIndulgenceView::OnCloseVerifyFailBtnClick() {
    ResetInputText();
    SetActive(m_VerifyFailWindow, false);
    SetActive(m_VerifyWindow, true);
}

// Unlike the failure window, this one keeps the typed texts, so the player can submit them again
// as they are.
void AntiIndulgenceView::OnCloseVerifyingBtnClick() {
    SetActive(m_VerifyingWindow, false);
    SetActive(m_VerifyWindow, true);
}

void AntiIndulgenceView::OnHerfLinkClick(const std::string& target) { PreloadProtocolView::OpenLegalPage(target); }

void AntiIndulgenceView::OnCloseUserProtocolBtnClick() {
    SetActive(m_UserProtocolWindow, false);
    SetActive(m_PrivacyAgreementWindow, true);
    if (auto* s = m_ScrollbarVertical.get()) s->SetValue(1);
}

// Consent is recorded in either case. Without a manager the player counts as not passed and goes
// to the form.
void AntiIndulgenceView::OnPrivacyOkBtnClick() {
    auto m = SimpleUIManager::main();
    if (m && m->services.setConfirmUserProtocol) m->services.setConfirmUserProtocol(true);
    bool passed = m && m->services.AntiIndulgencePassed();
    if (!passed) {
        SetActive(m_PrivacyAgreementWindow, false);
        SetActive(m_VerifyWindow, true);
    } else if (onVerifySuccess) {
        gameObject().SetActive(false);
        auto callback = onVerifySuccess;
        callback();
    }
}

void AntiIndulgenceView::OnPrivacyCancelBtnClick() {
    // Nothing here resets tipCount, so the second refusal quits even if the hint is long gone.
    if (tipCount == 0) {
        ++tipCount;
        SetActive(m_TipsObj, true);
        StartCoroutine(HideTipsLater());
        return;
    }
    kx::Application::Quit();
}

kx::Routine AntiIndulgenceView::HideTipsLater() {
    co_await kx::Seconds{2};
    SetActive(m_TipsObj, false);
}

void AntiIndulgenceView::RegisterType() {
    // Only the references to scene objects are listed; run-time state such as retCode, tipCount
    // and onVerifySuccess stays out.
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<AntiIndulgenceView>("Skarnel.UI.AntiIndulgenceView"),
                  m_VerifyWindow, m_Under18Window, m_VerifySuccessWindow, m_VerifyFailWindow,
                  m_VerifyingWindow, m_LoadingWindow, m_PrivacyAgreementWindow, m_UserProtocolWindow,
                  m_NameInput, m_IDInput, m_ComitBtn, m_CloseUnder18Btn, m_CloseVerifySuccessBtn,
                  m_CloseVerifyFailBtn, m_CloseVerifyingBtn, m_WarningObj, m_WarningText, m_LoadingTrans,
                  m_HyperlinkText, m_PrivacyAgreementToggle, m_PrivacyOkBtn, m_PrivacyCancelBtn,
                  m_UserProtocolTitleText, m_UserProtocolContentText, m_CloseUserProtocolBtn, m_TipsObj,
                  m_ScrollbarVertical);
}

}  // namespace Skarnel::UI
