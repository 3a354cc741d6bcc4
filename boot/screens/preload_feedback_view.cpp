#include "boot/screens/preload_feedback_view.h"

#include <cmath>
#include <regex>

#include <nlohmann/json.hpp>

#include "boot/preload_const.h"
#include "boot/screens/preload_tool_bar.h"
#include "boot/screens/simple_ui_manager.h"
#include "platform/clock.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/property_codec.h"
#include "platform/type_registry.h"
#include "platform/ui/image.h"
#include "platform/utf8.h"

namespace Skarnel::UI {
namespace {

void SetLabel(const kx::Ref<kx::Text>& t, std::string_view key) {
    if (auto* p = t.get()) p->SetText(SimpleUIManager::Localize(key));
}

kx::Routine RefreshEverySecond(PreloadFeedbackView& view) {
    for (;;) {
        co_await kx::Seconds{1};
        view.RefreshBtn();
    }
}

}  // namespace

bool PreloadFeedbackView::ContainsEmail(const std::string& text) {
    static const std::regex re(R"(\w+@\w+(-+\w+)*(\.\w[\w-]?\w)*\.\w{2,3})");
    return std::regex_search(text, re);
}

std::string PreloadFeedbackView::CheckForm(const std::string& email, const std::string& content) {
    if (email.empty()) return "tips_email";
    if (kx::utf8::Length(email) > kMaxEmailLength) return "notice_limit_word_count_title";
    if (!ContainsEmail(email)) return "tips_formaterror";
    if (kx::utf8::Length(content) > kMaxContentLength) return "notice_limit_word_count";
    if (content.empty()) return "tips_content";
    return {};
}

void PreloadFeedbackView::OnUserFeedbackInput(const std::string& text) { feedbackText = kx::utf8::Sanitize(text); }

void PreloadFeedbackView::OnEmailAddrInput(const std::string& text) { emailText = kx::utf8::Sanitize(text); }

int PreloadFeedbackView::GameSeconds() { return static_cast<int>(std::floor(kx::Time::time())); }

void PreloadFeedbackView::OnLoad() {
    SimpleView::OnLoad();
    if (auto m = SimpleUIManager::main(); m && m->toolBar) m->toolBar->SetToolBarVisible(false);
    SetLabel(m_TitleText, "contact_us");
    SetLabel(m_FeedbackPlaceholder, "ui_question");
    SetLabel(m_EmailText, "ui_email");
    SetLabel(m_SubmitBtnText, "ui_submit");
    m_bindings.Add(m_FeedbackInputField, &kx::InputField::onValueChanged, [this](const std::string& t) { OnUserFeedbackInput(t); });
    m_bindings.Add(m_EmailInputField, &kx::InputField::onValueChanged, [this](const std::string& t) { OnEmailAddrInput(t); });
    m_bindings.Add(m_CloseBtn, &kx::Button::onClick, [this] { CloseWindow(); });
    m_bindings.Add(m_SubmitBtn, &kx::Button::onClick, [this] { OnSubmitBtnClick(); });
    m_refresh = StartCoroutine(RefreshEverySecond(*this));
}

void PreloadFeedbackView::Unload() {
    SimpleView::Unload();
    StopCoroutine(m_refresh);
    m_refresh = {};
    m_bindings.Clear();
    m_pendingSend = 0;
    if (auto m = SimpleUIManager::main(); m && m->toolBar) m->toolBar->SetToolBarVisible(true);
}

void PreloadFeedbackView::CloseWindow() {
    if (auto m = SimpleUIManager::main()) m->CloseView(static_cast<ISimpleView&>(*this));
}

void PreloadFeedbackView::RefreshBtn() {
    feedbackCD = lastSendTime + kCooldownSeconds - GameSeconds();
    bool waiting = feedbackCD >= 1;
    if (auto* b = m_SubmitBtn.get()) {
        if (auto img = b->GetComponent<kx::Image>()) img->material = waiting ? m_UiGrayMat : "";
        b->SetInteractable(!waiting);
    }
    if (auto* t = m_CountTimeText.get()) {
        t->gameObject().SetActive(waiting);
        if (waiting) t->SetText(kx::Format("({0})", feedbackCD));
    }
    if (auto* t = m_SubmitBtnText.get()) t->gameObject().SetActive(!waiting);
}

void PreloadFeedbackView::OnSubmitBtnClick() {
    if (m_pendingSend) return;  // one report at a time
    std::string notice = CheckForm(emailText, feedbackText);
    if (!notice.empty()) {
        if (notice == "notice_limit_word_count_title" && m_EmailInputField)
            m_EmailInputField->SetText(kx::utf8::Truncate(emailText, kMaxEmailLength));
        if (notice == "notice_limit_word_count" && m_FeedbackInputField)
            m_FeedbackInputField->SetText(kx::utf8::Truncate(feedbackText, kMaxContentLength));
        ShowTips(notice);
        return;
    }
    auto m = SimpleUIManager::main();
    if (!m || !m->services.requests) {
        kx::Log::Error("PreloadFeedbackView: no request client");
        ShowTips("send_failed");
        return;
    }
    auto player = m->services.Player();
    nlohmann::ordered_json body = {
        {"emailAddr", emailText},
        {"content", feedbackText},
        {"opType", "USER_FEEDBACK"},
        {"gameID", PreloadConst::PLEXO_ID()},
        {"token", ""},
        {"timestamp", PreloadConst::GetUtcTimestampForHttpRequest()},
        {"playerID", player.playerId},
        {"gameCenterUserId", player.gameCenterUserId},
        {"googlePlayGameUserId", player.googlePlayGameUserId},
        {"channelUserId", player.channelUserId},
    };
    auto self = kx::RefTo(*this);
    std::string url = m->services.defaultUrl ? m->services.defaultUrl() : PreloadConst::GetRequestUrl();
    int id = m->services.requests->SendWithRawResp(
        url, body.dump(),
        [self](int sendId, const std::string& answer) {
            if (auto* v = self.get()) v->OnRequestResponse(sendId, answer);
        },
        [self](int sendId, const ScreenRequestError& e) {
            if (auto* v = self.get()) v->OnRequestError(sendId, e.code, e.message);
        });
    if (id < 0) {
        ShowTips("send_failed");
        return;
    }
    m_pendingSend = id;
    if (auto* d = m_DarkBg.get()) d->SetActive(true);
}

void PreloadFeedbackView::OnRequestResponse(int sendId, const std::string&) {
    if (sendId != m_pendingSend) return;
    OnSubmitFinish(true);
}

void PreloadFeedbackView::OnRequestError(int sendId, int, const std::string&) {
    if (sendId != m_pendingSend) return;
    OnSubmitFinish(false);
}

void PreloadFeedbackView::OnSubmitFinish(bool success) {
    m_pendingSend = 0;
    if (success) {
        feedbackText.clear();
        if (auto* f = m_FeedbackInputField.get()) f->SetTextWithoutNotify("");
        ShowTips("tips_sent");
        lastSendTime = GameSeconds();
    } else {
        ShowTips("send_failed");
    }
    if (auto* d = m_DarkBg.get()) d->SetActive(false);
    RefreshBtn();
}

void PreloadFeedbackView::ShowTips(std::string_view key) {
    auto m = SimpleUIManager::main();
    if (!m) return;
    SimpleDialogArgs args;
    args.content = m->services.Text(key);
    args.confirmBtnText = m->services.Text("ok");
    m->ShowDialog(std::move(args));
}

void PreloadFeedbackView::RegisterType() {
    KX_PROPERTIES(kx::TypeRegistry::Instance().Register<PreloadFeedbackView>("Skarnel.UI.PreloadFeedbackView"),
                  m_CloseBtn, m_SubmitBtn, m_FeedbackInputField, m_EmailInputField, m_SubmitBtnText,
                  m_UiGrayMat, m_CountTimeText, m_TitleText, m_FeedbackPlaceholder, m_EmailText, m_DarkBg);
}

}  // namespace Skarnel::UI
