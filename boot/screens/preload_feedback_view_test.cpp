/*
 * Runs the feedback form as a player would and checks its notices, its request and its pause. One
 * table test calls the static check directly. The others open a view on the fixture's services,
 * submit by filling both fields and clicking, and then play the backend by calling the callbacks
 * kept in requests->sent. Game time moves through engine.Step, so a test decides whether a refresh
 * has run before it looks at the button.
 */
#include "boot/screens/preload_feedback_view.h"

#include <nlohmann/json.hpp>

#include "boot/testing/screen_test_support.h"
#include "boot/screens/simple_dialog_view.h"
#include "platform/ui/image.h"
#include "platform/utf8.h"

namespace Skarnel::UI {
namespace {

// Counts units, not bytes: 91 copies of a three-byte character make 273 bytes but 91 code points,
// which lets the tests tell a code-point limit from a byte limit.
std::string Repeat(std::string_view unit, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += unit;
    return out;
}

// A valid address of exactly n characters.
std::string AddressOfLength(size_t n) { return std::string(n - 8, 'a') + "@mail.cn"; }

TEST(PreloadFeedbackCheck, Table) {
    const std::string ok = "me@mail.com";
    struct Case { std::string email, content, notice; } cases[] = {
        {"", "help", "tips_email"},
        {"", "", "tips_email"},
        {AddressOfLength(90), "help", ""},
        {AddressOfLength(91), "help", "notice_limit_word_count_title"},
        {Repeat("邮", 91), "help", "notice_limit_word_count_title"},
        {Repeat("邮", 84) + "a@b.cn", "help", ""},  // 90 code points, 258 bytes
        {"a@b.c", "help", "tips_formaterror"},
        {"ab.com", "help", "tips_formaterror"},
        {"a@b", "help", "tips_formaterror"},
        {"@b.com", "help", "tips_formaterror"},
        {"write to me@mail.com please", "help", ""},
        {"me@my-mail.com", "help", ""},
        {"me@-mail.com", "help", "tips_formaterror"},  // hyphens only inside a label
        {"me@mail-.com", "help", "tips_formaterror"},
        {"me@mail.my-host.cn", "help", ""},
        {"me@mail.co.uk", "help", ""},
        {"first.last@mail.com", "help", ""},
        {"\xff\xfe@mail.com", "help", "tips_formaterror"},
        {ok, Repeat("x", 1000), ""},
        {ok, Repeat("x", 1001), "notice_limit_word_count"},
        {ok, Repeat("问", 1000), ""},
        {ok, Repeat("问", 1001), "notice_limit_word_count"},
        {ok, "", "tips_content"},
        {AddressOfLength(91), Repeat("x", 1001), "notice_limit_word_count_title"},  // first failing check
    };
    for (const auto& c : cases) {
        // The trace names the failing row. The address is cut to 40 bytes and the content is given
        // by its size, as it can run to 3003 bytes.
        SCOPED_TRACE(c.email.substr(0, 40) + " / " + std::to_string(c.content.size()) + " bytes");
        EXPECT_EQ(PreloadFeedbackView::CheckForm(c.email, c.content), c.notice);
    }
}

// Each test gets a freshly opened view. The helpers go through its widgets, so the view's own
// listeners carry the text and the clicks.
class PreloadFeedbackViewTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        // The services are set before the view opens, so whatever it reads while loading is
        // already the test's own.
        ScreenTest::SetUp();
        manager->services.defaultUrl = [] { return std::string("https://backend.test/plexoFB/option.do"); };
        // The four ids differ from one another, so two swapped fields would show up in the request
        // body.
        manager->services.playerInfo = [] {
            PreloadPlayerInfo p;
            p.playerId = "p1";
            p.gameCenterUserId = "gc";
            p.googlePlayGameUserId = "gp";
            p.channelUserId = "ch";
            return p;
        };
        view = Open<PreloadFeedbackView>("PreloadFeedbackView");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the view
        // without a null check.
        ASSERT_TRUE(view);
    }
    // Writes both fields on each call, so nothing from an earlier submission remains in the form.
    void Submit(const std::string& email, const std::string& content) {
        view->m_EmailInputField->SetText(email);
        view->m_FeedbackInputField->SetText(content);
        view->m_SubmitBtn->Click();
    }
    // Takes the last live dialog as the newest, because the tests leave earlier notices open. An
    // empty result means that no dialog is up.
    std::string LastNotice() {
        auto dialogs = Live<SimpleDialogView>();
        return dialogs.empty() ? "" : dialogs.back()->contentText->text();
    }
    // Checks that the two labels, the clickable flag and the gray material agree, then returns the
    // label being shown. A test that compares the result therefore checks the whole button: "(9)"
    // also means gray and not clickable.
    std::string ButtonState() {
        bool waiting = view->m_CountTimeText->gameObject().activeSelf();
        EXPECT_NE(waiting, view->m_SubmitBtnText->gameObject().activeSelf());
        EXPECT_EQ(view->m_SubmitBtn->interactable, !waiting);
        EXPECT_EQ(view->m_SubmitBtn->GetComponent<kx::Image>()->material, waiting ? "UIGray" : "");
        return waiting ? view->m_CountTimeText->text() : view->m_SubmitBtnText->text();
    }
    kx::Ref<PreloadFeedbackView> view;
};

TEST_F(PreloadFeedbackViewTest, RequestBody) {
    Submit("me@mail.com", "加载卡住了");
    ASSERT_EQ(requests->sent.size(), 1u);
    const auto& s = requests->sent[0];
    EXPECT_EQ(s.url, "https://backend.test/plexoFB/option.do");
    EXPECT_DOUBLE_EQ(s.timeout, 0);
    // ordered_json keeps the keys in the order they were sent, where plain json would sort them,
    // so the comparison below covers their order too.
    auto body = nlohmann::ordered_json::parse(s.body);
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"emailAddr", "content", "opType", "gameID", "token", "timestamp",
                                              "playerID", "gameCenterUserId", "googlePlayGameUserId",
                                              "channelUserId"}));
    EXPECT_EQ(body["emailAddr"], "me@mail.com");
    EXPECT_EQ(body["content"], "加载卡住了");
    EXPECT_EQ(body["opType"], "USER_FEEDBACK");
    EXPECT_EQ(body["gameID"], "123456");
    EXPECT_EQ(body["token"], "");
    EXPECT_TRUE(body["timestamp"].is_number_integer());
    EXPECT_EQ(body["playerID"], "p1");
    EXPECT_EQ(body["gameCenterUserId"], "gc");
    EXPECT_EQ(body["googlePlayGameUserId"], "gp");
    EXPECT_EQ(body["channelUserId"], "ch");
    // No answer has been played yet, so the dark cover must still be up.
    EXPECT_TRUE(view->m_DarkBg->activeSelf());
}

// An over-long text is judged at its full length and then cut to the limit: 91 characters give the
// length notice and leave 90 in the field. Field and stored string must match afterwards, or the
// next click would send something other than what is shown.
TEST_F(PreloadFeedbackViewTest, FailedChecksShowTheirNoticeCutTheFieldAndSendNothing) {
    struct Case { std::string email, content, notice, emailAfter, contentAfter; } cases[] = {
        {"", "help", "T(tips_email)", "", "help"},
        {AddressOfLength(91), "help", "T(notice_limit_word_count_title)", AddressOfLength(91).substr(0, 90), "help"},
        {"a@b.c", "help", "T(tips_formaterror)", "a@b.c", "help"},
        {"me@mail.com", Repeat("问", 1001), "T(notice_limit_word_count)", "me@mail.com", Repeat("问", 1000)},
        {"me@mail.com", "", "T(tips_content)", "me@mail.com", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        Submit(c.email, c.content);
        // The list is not cleared between rows, so this also covers the rows before.
        EXPECT_TRUE(requests->sent.empty());
        EXPECT_EQ(LastNotice(), c.notice);
        EXPECT_EQ(view->m_EmailInputField->text(), c.emailAfter);
        EXPECT_EQ(view->emailText, c.emailAfter);
        EXPECT_EQ(view->m_FeedbackInputField->text(), c.contentAfter);
        EXPECT_EQ(view->feedbackText, c.contentAfter);
        // 1001 three-byte characters become 1000, that is 3000 bytes. A cut that split a character
        // would leave invalid UTF-8 here.
        EXPECT_TRUE(kx::utf8::IsValid(view->feedbackText));
        EXPECT_FALSE(view->m_DarkBg->activeSelf());
    }
}

// The content field is never touched, so its listener has had nothing to report and the view must
// treat its initial value as empty.
TEST_F(PreloadFeedbackViewTest, NeverTypedContentAsksForContent) {
    view->m_EmailInputField->SetText("me@mail.com");
    view->m_SubmitBtn->Click();
    EXPECT_EQ(LastNotice(), "T(tips_content)");
    EXPECT_TRUE(requests->sent.empty());
}

TEST_F(PreloadFeedbackViewTest, TextThatIsNotUtf8IsSentCleaned) {
    // The handlers are called directly, so the broken bytes reach the view without passing through
    // an input field.
    view->OnEmailAddrInput("me@mail.com");
    // 0xff and 0xfe cannot occur in UTF-8, and the last two bytes begin a three-byte character
    // that never ends, so both an invalid and a truncated sequence are covered.
    view->OnUserFeedbackInput("bad \xff\xfe bytes \xe4\xb8");
    view->m_SubmitBtn->Click();
    ASSERT_EQ(requests->sent.size(), 1u);
    auto body = nlohmann::json::parse(requests->sent[0].body);
    EXPECT_TRUE(kx::utf8::IsValid(body["content"].get<std::string>()));
    // Just the intact start is compared, which leaves open how many replacement characters stand
    // for the broken bytes.
    EXPECT_EQ(body["content"].get<std::string>().substr(0, 4), "bad ");
}

TEST_F(PreloadFeedbackViewTest, TenSecondPauseAfterASuccessOnTheGameClock) {
    // Stops at 3.5 seconds, between two refreshes, so the "(10)" after the answer has to come from
    // the answer itself. Steps of whole and half seconds add up exactly, so the clock lands right
    // on each refresh.
    for (double dt : {1.0, 1.0, 1.0, 0.5}) engine.Step(dt);
    EXPECT_EQ(ButtonState(), "T(ui_submit)");
    Submit("me@mail.com", "help");
    auto& s = requests->sent.at(0);
    s.onSuccess(s.id, "whatever the backend says");
    EXPECT_EQ(LastNotice(), "T(tips_sent)");
    EXPECT_FALSE(view->m_DarkBg->activeSelf());
    EXPECT_EQ(view->m_FeedbackInputField->text(), "");
    EXPECT_EQ(view->feedbackText, "");
    // The address stays for the next report; the content alone is cleared.
    EXPECT_EQ(view->m_EmailInputField->text(), "me@mail.com");
    EXPECT_EQ(ButtonState(), "(10)");
    // The refresh runs each second after loading: at 4, 5, ... on the game clock.
    struct Step { double dt; const char* label; } timeline[] = {
        {0.5, "(9)"}, {1, "(8)"}, {1, "(7)"}, {4, "(3)"}, {1, "(2)"}, {1, "(1)"}, {1, "T(ui_submit)"}, {5, "T(ui_submit)"},
    };
    // The labels fit a success counted at whole second 3: at 4 the rest is 10 - (4 - 3) = 9, at 10
    // it is 3, and at 13 it reaches 0 and the submit label returns.
    for (const auto& t : timeline) {
        engine.Step(t.dt);
        SCOPED_TRACE(kx::Time::time());
        EXPECT_EQ(ButtonState(), t.label);
    }
    view->m_FeedbackInputField->SetText("again");
    view->m_SubmitBtn->Click();
    EXPECT_EQ(requests->sent.size(), 2u);
}

// One click comes right after the success and one 5 seconds later, halfway through the pause. The
// form is filled again in between, so the pause is what stops them.
TEST_F(PreloadFeedbackViewTest, ClicksDuringThePauseSendNothing) {
    Submit("me@mail.com", "help");
    requests->sent[0].onSuccess(requests->sent[0].id, "");
    view->m_FeedbackInputField->SetText("more");
    view->m_SubmitBtn->Click();
    engine.Step(5);
    view->m_SubmitBtn->Click();
    EXPECT_EQ(requests->sent.size(), 1u);
}

TEST_F(PreloadFeedbackViewTest, FailureKeepsTheTextsAndIsReadyAtOnce) {
    Submit("me@mail.com", "help");
    auto& s = requests->sent.at(0);
    s.onError(s.id, {-102, "timed out"});
    EXPECT_EQ(LastNotice(), "T(send_failed)");
    EXPECT_FALSE(view->m_DarkBg->activeSelf());
    EXPECT_EQ(view->feedbackText, "help");
    EXPECT_EQ(view->m_EmailInputField->text(), "me@mail.com");
    // No time has been stepped since the error, so the button must be ready without waiting for a
    // refresh.
    EXPECT_EQ(ButtonState(), "T(ui_submit)");
    view->m_SubmitBtn->Click();
    EXPECT_EQ(requests->sent.size(), 2u);
}

TEST_F(PreloadFeedbackViewTest, OneReportAtATimeAndLateOrRepeatedAnswersAreDropped) {
    Submit("me@mail.com", "help");
    view->m_SubmitBtn->Click();  // still sending
    ASSERT_EQ(requests->sent.size(), 1u);
    // A copy, so both callbacks stay at hand for the late calls below.
    auto s = requests->sent[0];
    s.onSuccess(s.id, "");
    // The first answer has opened its notice by now. This count is the baseline, and a repeated
    // answer that got through would raise it.
    size_t dialogs = Live<SimpleDialogView>().size();
    s.onSuccess(s.id, "");
    s.onError(s.id, {-102, "timed out"});
    EXPECT_EQ(Live<SimpleDialogView>().size(), dialogs);
    EXPECT_EQ(ButtonState(), "(10)");

    view->m_CloseBtn->Click();
    // The view is gone once a frame has run after the close, so the test steps one before checking
    // the reference.
    engine.Step(0.016);
    EXPECT_FALSE(view);
    s.onSuccess(s.id, "");  // the view is gone
    EXPECT_EQ(Live<SimpleDialogView>().size(), dialogs);
}

// The send time is a member that starts at -99, so a new view has no pause left even though the
// clock is still within 10 seconds of the last success.
TEST_F(PreloadFeedbackViewTest, AReopenedFormStartsReady) {
    Submit("me@mail.com", "help");
    requests->sent[0].onSuccess(requests->sent[0].id, "");
    manager->CloseView(view);
    engine.Step(0.016);
    view = Open<PreloadFeedbackView>("PreloadFeedbackView");
    // A full second lets the new view's refresh run, so the label is checked after it has been
    // worked out again.
    engine.Step(1.0);
    EXPECT_EQ(ButtonState(), "T(ui_submit)");
    EXPECT_EQ(view->m_SubmitBtnText->text(), "T(ui_submit)");
    EXPECT_EQ(view->m_TitleText->text(), "T(contact_us)");
}

}  // namespace
}  // namespace Skarnel::UI
