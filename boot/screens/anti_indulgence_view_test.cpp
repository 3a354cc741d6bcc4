/*
 * Tests the form check and the answer parser as plain functions, then the whole view against a
 * recorded request list and a stepped clock. The fixture opens the view with stub services; a test
 * fills the fields, clicks submit and then plays the server by calling the callbacks stored with
 * each request. Time moves only through engine.Step, which makes the resend schedule exact to the
 * second. Requests are addressed by their position in requests->sent, so tests that clear the list
 * start again at 0.
 */
#include "boot/screens/anti_indulgence_view.h"

#include <nlohmann/json.hpp>

#include "boot/testing/screen_test_support.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/utf8.h"

namespace Skarnel::UI {
namespace {

constexpr const char* kName = "张三";
// Satisfies every group of the pattern: 110105, then 1949, 12 and 31, then 002 and X. Many cases
// below change one part of such a number.
constexpr const char* kId = "11010519491231002X";

// Holds the state behind the stub services. The lambdas capture the fixture and read its flags
// when called, so a test can change testDevice or passed after the view is open.
class AntiIndulgenceViewTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        manager->services.playerInfo = [this] {
            PreloadPlayerInfo p;
            p.playerId = "player-7";
            p.isTestDevice = testDevice;
            return p;
        };
        manager->services.realNameAuthUrl = [](bool test) {
            return std::string(test ? "https://verify-test.test" : "https://verify.test") + "/plexoFB/option.do";
        };
        manager->services.isAntiIndulgencePassed = [this] { return passed; };
        manager->services.setAntiIndulgencePassed = [this](bool v) { passed = v; };
        manager->services.setConfirmUserProtocol = [this](bool v) { confirmed = v; };
        view = Open<AntiIndulgenceView>("AntiIndulgenceView");
        ASSERT_TRUE(view);
    }

    // The name goes in first: setting a complete id runs the whole form check, which would
    // otherwise complain about the missing name.
    void Fill(const std::string& name, const std::string& id) {
        view->m_NameInput->SetText(name);
        view->m_IDInput->SetText(id);
    }
    void Submit(const std::string& name = kName, const std::string& id = kId) {
        Fill(name, id);
        view->m_ComitBtn->Click();
    }
    // Steps whole seconds up to `until` and returns the second of every request sent meanwhile.
    std::vector<int> StepAndRecordSends(int from, int until) {
        std::vector<int> at;
        // The seconds are counted from the caller's `from`, not read from a clock, so it must
        // match the time already stepped. Steps of one second let a wait of 10 seconds show up as
        // exactly 10.
        for (int t = from + 1; t <= until; ++t) {
            size_t before = requests->sent.size();
            engine.Step(1.0);
            // One entry is added per new request, so two sends in the same second would appear as
            // a repeated number.
            for (size_t i = before; i < requests->sent.size(); ++i) at.push_back(t);
        }
        return at;
    }
    // Calls the stored success callback with the request's own id. The entry stays in the list, so
    // a test can answer the same request twice, or late; at() throws if no such request was made.
    void Answer(size_t request, const std::string& json) {
        auto& s = requests->sent.at(request);
        s.onSuccess(s.id, json);
    }
    void Fail(size_t request, int code, const std::string& message) {
        auto& s = requests->sent.at(request);
        s.onError(s.id, {code, message});
    }
    std::string Warning() const { return view->m_WarningText->text(); }
    bool WarningShown() const { return view->m_WarningObj->activeSelf(); }
    bool Shown(const kx::Ref<kx::GameObject>& w) const { return w->activeSelf(); }

    bool testDevice = false;
    bool passed = false;
    bool confirmed = false;
    kx::Ref<AntiIndulgenceView> view;
};

// Each row isolates one rule or the order between two. With both fields empty the name is
// reported; a submit with an empty id gets the character warning, not the one for a short id. In
// 1101051949123100XX the length is right, but the 17th character must be a digit. The same
// 19-character id fails on submit and passes while typing.
TEST(AntiIndulgenceFormCheck, Table) {
    // The table keeps raw pointers, so this string must outlive the loop. Its 5000 digits pass the
    // character rule and are refused by length before the pattern is tried.
    static const std::string longId(5000, '1');
    struct Case { const char* name; const char* id; bool submit; bool ok; const char* warning; } cases[] = {
        {"张三", kId, true, true, ""},
        {"张三", "11010519491231002x", true, true, ""},
        {"张三", "110105194912310021", true, true, ""},  // wrong check digit: the server decides
        {"张三", "990105200702300012", true, true, ""},  // region 99, 30 February: the server decides
        {"", kId, true, false, "姓名 不能为空"},
        {"", "", false, false, "姓名 不能为空"},
        {"Zhang", kId, true, false, "姓名 只能输入中文字符"},
        {"Zhang三", kId, true, true, ""},
        {"张三 ", kId, true, false, "姓名 只能输入中文字符"},
        {"\xe5\xbc\xa0\xff\xe4\xb8\x89", kId, true, false, "姓名 只能输入中文字符"},  // broken UTF-8
        {"\xe5\xbc", kId, true, false, "姓名 只能输入中文字符"},                     // cut sequence
        {"\xe9\xbe\xbb", kId, true, true, ""},                                       // U+9FBB, last allowed
        {"\xe9\xbe\xbc", kId, true, false, "姓名 只能输入中文字符"},                 // U+9FBC
        {"张三", "", true, false, "身份证号 只能含数字和X"},
        {"张三", "", false, true, ""},
        {"张三", "1101051949123100", false, true, ""},
        {"张三", "11010519491231002", true, false, "身份证号 可能过短"},
        {"张三", "1", true, false, "身份证号 可能过短"},
        {"张三", "110105491231002", true, false, "身份证号 可能过短"},  // 15 characters
        {"张三", "11010519491231002", false, true, ""},
        {"张三", "1101051949123100a", false, false, "身份证号 只能含数字和X"},
        {"张三", "11010519491231002Y", true, false, "身份证号 只能含数字和X"},
        {"张三", "１１０１０５１９４９１２３１００２X", true, false, "身份证号 只能含数字和X"},  // full-width
        {"张三", "01010519491231002X", true, false, "身份证号 不存在"},
        {"张三", "110105200713010016", true, false, "身份证号 不存在"},  // month 13
        {"张三", "110105200700010012", true, false, "身份证号 不存在"},  // month 00
        {"张三", "110105200701320012", true, false, "身份证号 不存在"},  // day 32
        {"张三", "110105170701010012", true, false, "身份证号 不存在"},  // year 17xx
        {"张三", "110105200713010016", false, false, "身份证号 不存在"},
        {"张三", "11010519491231002X1", true, false, "身份证号 不存在"},  // 19 characters
        {"张三", "11010519491231002X1", false, true, ""},
        {"张三", longId.c_str(), true, false, "身份证号 不存在"},
        {"张三", "1101051949123100XX", true, false, "身份证号 不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.id + (c.submit ? " (submit)" : " (typing)"));
        auto check = AntiIndulgenceView::CheckForm(c.name, c.id, c.submit);
        EXPECT_EQ(check.ok, c.ok);
        EXPECT_EQ(check.warning, c.warning);
    }
}

// Validity and decoding cover the whole name, here 300000 bytes, while only the last character
// decides the outcome.
TEST(AntiIndulgenceFormCheck, LongNamesAreCheckedWithoutTrouble) {
    std::string ideographs;
    for (int i = 0; i < 100000; ++i) ideographs += "张";
    EXPECT_TRUE(AntiIndulgenceView::CheckForm(ideographs, kId, true).ok);
    EXPECT_FALSE(AntiIndulgenceView::CheckForm(std::string(200000, 'a'), kId, true).ok);
}

// The accepted rows show that age is required with result 0 alone: a missing or non-numeric age
// beside 1 or 2 is read as 0. The refused rows cover a number in quotes, a fraction, a value
// beyond int, JSON that is not an object, and text that is not or not fully JSON.
TEST(AntiIndulgenceResult, ReadsOnlyWellFormedRecords) {
    struct Case { const char* json; bool ok; int result, age; } cases[] = {
        {R"({"result":0,"age":18})", true, 0, 18},
        {R"({"result":1})", true, 1, 0},
        {R"({"result":2,"age":"x"})", true, 2, 0},
        {R"({"result":0})", false, 0, 0},
        {R"({"result":"0","age":18})", false, 0, 0},
        {R"({"result":0.5,"age":18})", false, 0, 0},
        {R"({"result":99999999999,"age":18})", false, 0, 0},
        {R"([0,18])", false, 0, 0},
        {"null", false, 0, 0},
        {"", false, 0, 0},
        {"<html>502</html>", false, 0, 0},
        {"{\"result\":0,\"age\":1", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        AntiIndulgenceView::AntiIndulgenceResult r;
        EXPECT_EQ(AntiIndulgenceView::ParseResult(c.json, r), c.ok);
        // Values are compared for accepted rows only; the numbers in the refused rows are fillers.
        if (c.ok) {
            EXPECT_EQ(r.result, c.result);
            EXPECT_EQ(r.age, c.age);
        }
    }
}

// retCode must start at -1, the value the resend routine takes to mean that no answer has come.
TEST_F(AntiIndulgenceViewTest, LoadShowsTheFormAndHidesConsentAndToggle) {
    EXPECT_TRUE(Shown(view->m_VerifyWindow));
    EXPECT_FALSE(Shown(view->m_PrivacyAgreementWindow));
    EXPECT_FALSE(view->m_PrivacyAgreementToggle->gameObject().activeSelf());
    EXPECT_FALSE(WarningShown());
    EXPECT_EQ(view->m_NameInput->text(), "");
    EXPECT_EQ(view->retCode, -1);
}

// Runs both device kinds on the same view. The first request is never answered; the second submit
// simply replaces it.
TEST_F(AntiIndulgenceViewTest, RequestBodyUrlAndTimeout) {
    for (bool test : {false, true}) {
        SCOPED_TRACE(test ? "test device" : "release device");
        testDevice = test;
        // Emptied so that the next request is again at index 0 and the size check sees one submit
        // only.
        requests->sent.clear();
        Submit();
        ASSERT_EQ(requests->sent.size(), 1u);
        const auto& s = requests->sent[0];
        EXPECT_EQ(s.url, test ? "https://verify-test.test/plexoFB/option.do" : "https://verify.test/plexoFB/option.do");
        EXPECT_DOUBLE_EQ(s.timeout, 30.0);
        // Parsed as ordered_json because the test compares the order of the keys, which plain json
        // would lose by sorting.
        auto body = nlohmann::ordered_json::parse(s.body);
        std::vector<std::string> keys;
        for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"gameID", "timestamp", "opType", "channelID", "playerID",
                                                  "verifyName", "verifyID"}));
        EXPECT_EQ(body["gameID"], "123456");
        // Only the type is checked, as the value depends on when the test runs.
        EXPECT_TRUE(body["timestamp"].is_number_integer());
        EXPECT_EQ(body["opType"], "ANTI_INDULGENCE");
        EXPECT_EQ(body["channelID"], 10);
        EXPECT_EQ(body["playerID"], "player-7");
        EXPECT_EQ(body["verifyName"], kName);
        EXPECT_EQ(body["verifyID"], kId);
        EXPECT_TRUE(Shown(view->m_LoadingWindow));
    }
}

// Covers one failing pair for each warning that a submit can give, with the character rule reached
// through an empty id.
TEST_F(AntiIndulgenceViewTest, FailedChecksSendNothing) {
    kx::LogCapture log;
    for (auto [name, id] : {std::pair{"", kId}, {"Zhang", kId}, {kName, "11010519491231002"}, {kName, ""},
                            {kName, "110105200713010016"}}) {
        SCOPED_TRACE(std::string(name) + " / " + id);
        Submit(name, id);
        EXPECT_TRUE(requests->sent.empty());
        EXPECT_TRUE(WarningShown());
        EXPECT_FALSE(Warning().empty());
    }
    // Goes past the 10 seconds of the first resend, which shows that a refused submit starts no
    // routine either.
    engine.Step(15);
    EXPECT_TRUE(requests->sent.empty());
}

// The rows run in sequence on one field, so they also show that a warning goes away: the empty
// text after 1101a clears it, and the valid id at the end clears the one for month 13.
TEST_F(AntiIndulgenceViewTest, TypingWarnsOnlyAboutCharactersUntilTheNumberIsComplete) {
    struct Case { const char* id; bool warned; const char* warning; } cases[] = {
        {"1101", false, ""},
        {"1101a", true, "身份证号 只能含数字和X"},
        {"", false, ""},
        {"11010519491231002", false, ""},
        {"110105200713010016", true, "身份证号 不存在"},
        {kId, false, ""},
    };
    // Needed for the two complete ids, whose check covers the name as well.
    view->m_NameInput->SetText(kName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        view->m_IDInput->SetText(c.id);
        EXPECT_EQ(WarningShown(), c.warned);
        EXPECT_EQ(Warning(), c.warning);
    }
    view->m_IDInput->SetText("11010519491231002");
    // Leaving the field runs the full check, but the edit before it has put the form back in
    // typing mode, where 17 characters are accepted.
    view->m_IDInput->EndEdit();
    EXPECT_FALSE(WarningShown());  // typing: a short number is not yet wrong
}

// Pins the count that the resend routine yields: the submit at 0 plus six resends. Stepping on to
// 100 shows that nothing follows the one at 60.
TEST_F(AntiIndulgenceViewTest, ResendScheduleWhileNothingComes) {
    Submit();
    auto at = StepAndRecordSends(0, 100);
    // The submit's own request went out before recording began, so its second is added by hand.
    at.insert(at.begin(), 0);
    EXPECT_EQ(at, (std::vector<int>{0, 10, 20, 30, 40, 50, 60}));
    for (const auto& s : requests->sent) EXPECT_DOUBLE_EQ(s.timeout, 30.0);
}

// The timeout is longer than the resend interval, so the sends at 10, 20 and 30 are already out
// when the first request fails. The failure sets serverError, and the routine ends at second 40
// without sending.
TEST_F(AntiIndulgenceViewTest, TimeOutOfTheFirstRequestEndsResendsAtTheNextWakeUp) {
    Submit();
    auto at = StepAndRecordSends(0, 30);
    Fail(0, -102, "timed out");
    EXPECT_EQ(Warning(), "Error code:-102,msg:timed out");
    EXPECT_FALSE(Shown(view->m_LoadingWindow));
    auto later = StepAndRecordSends(30, 100);
    EXPECT_EQ(at, (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(later.empty());
    // The error did not close the submit, so a failure of another of its requests still replaces
    // the warning.
    Fail(1, -102, "timed out again");
    EXPECT_EQ(Warning(), "Error code:-102,msg:timed out again");
    EXPECT_TRUE(Shown(view->m_VerifyWindow));
}

// The fields are changed to an id with month 13 right after the submit. All three requests, at 0,
// 10 and 20, must still carry the stored texts rather than what the fields now hold.
TEST_F(AntiIndulgenceViewTest, ResendsCarryTheTextsThatPassedAtSubmit) {
    Submit();
    Fill("李四", "110105200713010016");  // edited after submit, no longer valid
    StepAndRecordSends(0, 20);
    ASSERT_EQ(requests->sent.size(), 3u);
    for (const auto& s : requests->sent) {
        auto body = nlohmann::json::parse(s.body);
        EXPECT_EQ(body["verifyName"], kName);
        EXPECT_EQ(body["verifyID"], kId);
    }
}

// The second submit comes at second 5, so its resends fall on 15 to 65. Had the first routine
// survived, sends at 10, 20 and so on would be mixed in.
TEST_F(AntiIndulgenceViewTest, SecondSubmitReplacesTheResendRoutine) {
    Submit();
    StepAndRecordSends(0, 5);
    Submit("李四", "440304200701010018");
    auto at = StepAndRecordSends(5, 100);
    EXPECT_EQ(at, (std::vector<int>{15, 25, 35, 45, 55, 65}));
    EXPECT_EQ(nlohmann::json::parse(requests->sent.back().body)["verifyName"], "李四");
}

// Each row names the one window that must be visible afterwards, as a member pointer so that it
// works on any view. The ages 17 and 18 mark the boundary; age 3 beside result 1 shows that age is
// ignored there, and result 3 leaves the form open.
TEST_F(AntiIndulgenceViewTest, AnswerTable) {
    struct Case { const char* json; kx::Ref<kx::GameObject> AntiIndulgenceView::*window; } cases[] = {
        {R"({"result":0,"age":17})", &AntiIndulgenceView::m_Under18Window},
        {R"({"result":0,"age":18})", &AntiIndulgenceView::m_VerifySuccessWindow},
        {R"({"result":1,"age":3})", &AntiIndulgenceView::m_VerifyingWindow},
        {R"({"result":2})", &AntiIndulgenceView::m_VerifyFailWindow},
        {R"({"result":3})", &AntiIndulgenceView::m_VerifyWindow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new view per row, since an answer leaves windows and retCode changed.
        auto v = Open<AntiIndulgenceView>("AntiIndulgenceView");
        view = v;
        requests->sent.clear();
        Submit();
        // The one active tween is the loading rotation. It must be gone after the answer, because
        // it loops until killed.
        EXPECT_EQ(kx::Tweens::ActiveCount(), 1u);
        Answer(0, c.json);
        EXPECT_FALSE(Shown(v->m_LoadingWindow));
        EXPECT_EQ(kx::Tweens::ActiveCount(), 0u);
        EXPECT_EQ(v->retCode, nlohmann::json::parse(c.json)["result"].get<int>());
        for (auto w : {&AntiIndulgenceView::m_VerifyWindow, &AntiIndulgenceView::m_Under18Window,
                       &AntiIndulgenceView::m_VerifySuccessWindow, &AntiIndulgenceView::m_VerifyingWindow,
                       &AntiIndulgenceView::m_VerifyFailWindow})
            EXPECT_EQ(Shown((*v).*w), w == c.window);
        // Thirty seconds would cover three resends.
        EXPECT_TRUE(StepAndRecordSends(0, 30).empty());  // resends stopped
        manager->CloseView(v);
        // The step lets the close take effect before the next row counts tweens.
        engine.Step(0.016);
    }
}

// Two requests of one submit are out when the newer one is answered. Everything after that, be it
// the older request's answer, a second answer to the same request or an error, must change neither
// window, warning nor retCode.
TEST_F(AntiIndulgenceViewTest, OnlyTheFirstAnswerOfASubmitMovesTheForm) {
    kx::LogCapture log;
    Submit();
    StepAndRecordSends(0, 10);
    ASSERT_EQ(requests->sent.size(), 2u);
    Answer(1, R"({"result":1})");
    Answer(0, R"({"result":0,"age":30})");  // late answer of the first request
    Answer(1, R"({"result":2})");           // the same request answered twice
    Fail(0, -102, "timed out");
    EXPECT_TRUE(Shown(view->m_VerifyingWindow));
    EXPECT_FALSE(Shown(view->m_VerifySuccessWindow));
    EXPECT_FALSE(Shown(view->m_VerifyFailWindow));
    EXPECT_FALSE(WarningShown());
    EXPECT_EQ(view->retCode, 1);
    EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, "ignored"));

    // A new submit: answers to the earlier one are stale.
    view->m_CloseVerifyingBtn->Click();
    EXPECT_TRUE(Shown(view->m_VerifyWindow));
    EXPECT_EQ(view->m_NameInput->text(), kName);  // the fields keep their texts
    // No refill is needed, as the texts were kept. This submit empties the list of valid ids, so
    // request 0 is now refused for its id, although no answer has been handled yet; request 2 is
    // the new one.
    view->m_ComitBtn->Click();
    Answer(0, R"({"result":0,"age":30})");
    EXPECT_TRUE(Shown(view->m_VerifyWindow));
    EXPECT_FALSE(Shown(view->m_VerifySuccessWindow));
    Answer(2, R"({"result":0,"age":30})");
    EXPECT_TRUE(Shown(view->m_VerifySuccessWindow));
}

// An error hides the loading window and warns but leaves the submit open, so the answer to the
// resend made at second 10 is still accepted. Closing the failure window then clears the warning
// along with both fields.
TEST_F(AntiIndulgenceViewTest, AnswerAfterAnErrorStillOpensItsWindow) {
    Submit();
    StepAndRecordSends(0, 10);
    Fail(0, 500, "server busy");
    EXPECT_EQ(Warning(), "Error code:500,msg:server busy");
    EXPECT_TRUE(view->serverError);
    Answer(1, R"({"result":2})");
    EXPECT_TRUE(Shown(view->m_VerifyFailWindow));
    view->m_CloseVerifyFailBtn->Click();
    EXPECT_TRUE(Shown(view->m_VerifyWindow));
    EXPECT_EQ(view->m_NameInput->text(), "");
    EXPECT_EQ(view->m_IDInput->text(), "");
    EXPECT_FALSE(WarningShown());
}

TEST_F(AntiIndulgenceViewTest, GarbageAnswersWarnAndKeepTheForm) {
    kx::LogCapture log;
    // {"result":0} is valid JSON and still counts as unreadable, because a pass needs an age.
    for (const char* garbage : {"", "<html>502 Bad Gateway</html>", "{\"result\":0}", "[1,2]", "\xff\xfe{"}) {
        SCOPED_TRACE(garbage);
        Submit();
        // The list grows with each round, so the request just made is the last one.
        Answer(requests->sent.size() - 1, garbage);
        EXPECT_TRUE(Shown(view->m_VerifyWindow));
        EXPECT_TRUE(WarningShown());
        EXPECT_EQ(Warning(), "Error code:-105,msg:unreadable answer");
        EXPECT_FALSE(Shown(view->m_LoadingWindow));
        // Still -1, since a bad answer is handled as an error and not as a result.
        EXPECT_EQ(view->retCode, -1);
    }
    // An error message that is not UTF-8 is shown cleaned.
    Submit();
    Fail(requests->sent.size() - 1, 7, "bad\xff");
    EXPECT_TRUE(kx::utf8::IsValid(Warning()));
}

// The callbacks outlive the view inside the recorded request. Calling them must do nothing, and
// the resend routine must not send for a view that is gone.
TEST_F(AntiIndulgenceViewTest, AnswersAfterTheViewIsGoneAreDropped) {
    Submit();
    manager->CloseView(view);
    engine.Step(0.016);
    // The reference reads as empty once the view is gone; without this the calls below would not
    // test the case.
    EXPECT_FALSE(view);
    Answer(0, R"({"result":0,"age":30})");
    Fail(0, -102, "timed out");
    // Long enough for two resends, yet the first request remains the only one.
    engine.Step(20);
    EXPECT_EQ(requests->sent.size(), 1u);
}

// With no address service the send fails inside the click itself, so the warning is there without
// any step. The routine is started all the same and ends at its first wake-up because serverError
// is set.
TEST_F(AntiIndulgenceViewTest, RefusedSendWarnsAndStopsResends) {
    manager->services.realNameAuthUrl = nullptr;
    kx::LogCapture log;
    Submit();
    EXPECT_TRUE(requests->sent.empty());
    EXPECT_TRUE(WarningShown());
    EXPECT_FALSE(Shown(view->m_LoadingWindow));
    engine.Step(15);
    EXPECT_TRUE(requests->sent.empty());
}

TEST_F(AntiIndulgenceViewTest, SuccessCloseRecordsThePassAndCallsBack) {
    Submit();
    Answer(0, R"({"result":0,"age":20})");
    {
        kx::LogCapture log;
        // No handler is set yet, so the click must only log: the view stays active and the pass is
        // not recorded. The same button then works once a handler exists.
        view->m_CloseVerifySuccessBtn->Click();
        EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "OnVerifySuccess is Null!"));
        EXPECT_TRUE(view->gameObject().activeSelf());
        EXPECT_FALSE(passed);
    }
    int calls = 0;
    bool passedWhenCalled = false;
    view->onVerifySuccess = [&] {
        ++calls;
        // Samples the flag inside the callback, which proves that the pass is recorded before the
        // call and not merely by the end of the click.
        passedWhenCalled = passed;
    };
    view->m_CloseVerifySuccessBtn->Click();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(passedWhenCalled);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(AntiIndulgenceViewTest, Under18CloseClearsTheFields) {
    Submit();
    Answer(0, R"({"result":0,"age":16})");
    view->m_CloseUnder18Btn->Click();
    EXPECT_TRUE(Shown(view->m_VerifyWindow));
    EXPECT_FALSE(Shown(view->m_Under18Window));
    EXPECT_EQ(view->m_NameInput->text(), "");
    EXPECT_EQ(view->m_IDInput->text(), "");
}

// Walks through the consent step for a player who has not passed and then for one who has. Closing
// the agreement must also move the scrollbar from 0.2 back to 1.
TEST_F(AntiIndulgenceViewTest, Consent) {
    int calls = 0;
    view->onVerifySuccess = [&] { ++calls; };
    view->m_UserProtocolWindow->SetActive(true);
    view->m_ScrollbarVertical->SetValue(0.2f);
    view->m_CloseUserProtocolBtn->Click();
    EXPECT_FALSE(Shown(view->m_UserProtocolWindow));
    EXPECT_TRUE(Shown(view->m_PrivacyAgreementWindow));
    EXPECT_FLOAT_EQ(view->m_ScrollbarVertical->value(), 1.0f);

    // The form is visible after loading, so it is hidden here to prove that the button shows it.
    view->m_VerifyWindow->SetActive(false);
    view->m_PrivacyOkBtn->Click();  // not yet passed: on to the form
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(Shown(view->m_PrivacyAgreementWindow));
    EXPECT_TRUE(Shown(view->m_VerifyWindow));
    EXPECT_EQ(calls, 0);

    // The stub service reads this flag on the next click, so the same button now skips the form
    // and calls the handler.
    passed = true;
    view->m_PrivacyAgreementWindow->SetActive(true);
    view->m_PrivacyOkBtn->Click();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

// The hint is still there after one second and gone after two. The quit then comes from the count
// of refusals, not from the hint being visible.
TEST_F(AntiIndulgenceViewTest, FirstRefusalHintsForTwoSecondsTheSecondQuits) {
    view->m_PrivacyAgreementWindow->SetActive(true);
    view->m_PrivacyCancelBtn->Click();
    EXPECT_TRUE(Shown(view->m_TipsObj));
    EXPECT_FALSE(kx::Application::isQuitRequested());
    engine.Step(1.0);
    EXPECT_TRUE(Shown(view->m_TipsObj));
    engine.Step(1.0);
    EXPECT_FALSE(Shown(view->m_TipsObj));
    view->m_PrivacyCancelBtn->Click();
    EXPECT_TRUE(kx::Application::isQuitRequested());
}

TEST_F(AntiIndulgenceViewTest, LinksOpenTheLegalPages) {
    view->m_HyperlinkText->onHrefClick.Invoke("1");
    view->m_HyperlinkText->onHrefClick.Invoke("2");
    auto opened = engine.application().openedUrls;
    EXPECT_EQ(opened, (std::vector<std::string>{"https://legal.test/agreement", "https://legal.test/privacy"}));
}

// Unload is called directly, so the view and its widgets still exist and can be clicked; only the
// bindings are gone.
TEST_F(AntiIndulgenceViewTest, UnloadRemovesEveryBinding) {
    view->m_PrivacyAgreementWindow->SetActive(true);
    view->Unload();
    Submit();
    view->m_PrivacyCancelBtn->Click();
    view->m_HyperlinkText->onHrefClick.Invoke("1");
    EXPECT_TRUE(requests->sent.empty());
    // A cancel click that still reached its handler would have raised this to 1.
    EXPECT_EQ(view->tipCount, 0);
}

}  // namespace
}  // namespace Skarnel::UI
