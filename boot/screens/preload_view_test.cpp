/*
 * Exercises the preload screen's progress arithmetic, its login button and the way its tool bar
 * gives way to other screens. The arithmetic test calls two static functions and opens nothing.
 * The others open the view through the fixture, press its buttons, and then read labels, active
 * flags and the list of live views. Overlays opened by a click are fetched from that list and
 * closed through their own buttons, which is what should bring the tool bar back.
 */
#include "boot/screens/preload_view.h"

#include "boot/screens/preload_feedback_view.h"
#include "boot/screens/preload_protocol_view.h"
#include "boot/testing/screen_test_support.h"
#include "boot/screens/simple_dialog_view.h"
#include "platform/log.h"

namespace Skarnel::UI {
namespace {

using PreloadViewTest = testing::ScreenTest;

TEST_F(PreloadViewTest, ProgressRatioAndText) {
    // With a total of 0 the divisor is 0.001, so 5 bytes give 5000, clamped to 1. Only the ratio
    // is clamped: 3145728 of 2097152 bytes still reads 3.0/2.0 beside 100.0%. A count of -1 must
    // print as 0.0 with no minus sign.
    struct Case { int64_t done, total; float ratio; const char* text; } cases[] = {
        {0, 0, 0, "0.0/0.0(MB) 0.0%   speed 0.00MB"},
        {5, 0, 1, "0.0/0.0(MB) 100.0%   speed 0.00MB"},
        {524288, 1048576, 0.5f, "0.5/1.0(MB) 50.0%   speed 0.00MB"},
        {3145728, 2097152, 1, "3.0/2.0(MB) 100.0%   speed 0.00MB"},
        {-1, 100, 0, "0.0/0.0(MB) 0.0%   speed 0.00MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(PreloadView::ProgressRatio(c.done, c.total), c.ratio);
        EXPECT_EQ(PreloadView::ProgressText(c.done, c.total, 0), c.text);
    }
}

TEST_F(PreloadViewTest, LoginButtonTable) {
    OpenPreloadView();
    auto v = toolBar->preloadView;
    int logins = 0;
    v->SetLoginBtnCallback([&] { ++logins; });
    // clicksCount is how many times one click may run the callback. The repeated row must directly
    // follow its twin: a listener added twice would count 2 there.
    struct Case { bool show, quick; const char* label; int clicksCount; } cases[] = {
        {true, true, "T(login_quick_login)...", 0},
        {true, false, "T(login_login_now)", 1},
        {true, false, "T(login_login_now)", 1},  // a second call leaves one binding
        {false, false, "T(login_login_now)", 0}, // hidden
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        logins = 0;
        // The text and the bar are set again for each row, so the checks below show what
        // ShowLoginBtn itself changes: showing the button clears the text and hides the bar,
        // hiding it leaves both alone.
        v->SetLoadingStateText("x");
        v->SetProgressBarVisible(true);
        v->ShowLoginBtn(c.show, c.quick);
        EXPECT_EQ(v->m_LoginBtnText->text(), c.label);
        EXPECT_EQ(v->m_LoginBtn->gameObject().activeSelf(), c.show);
        v->m_LoginBtn->Click();
        EXPECT_EQ(logins, c.clicksCount);
        EXPECT_EQ(v->m_LoadingStateText->text(), c.show ? "" : "x");
        EXPECT_EQ(v->m_ResProgressGroup->gameObject().activeSelf(), !c.show);
    }
    EXPECT_TRUE(v->m_AgeBtn->gameObject().activeSelf());
    EXPECT_EQ(v->m_FeedbackBtnText->text(), "T(ui_feedback)");
    EXPECT_NE(v->m_BgGroup->gameObject().Find("Bg_Quillon_QT/Bg"), nullptr);
}

TEST_F(PreloadViewTest, ToolBarHiddenWhileRepairAgreementOrFeedbackIsUp) {
    OpenPreloadView();
    auto v = toolBar->preloadView;
    int repairs = 0;
    bool failRepair = false;
    manager->services.repair = [&] {
        // Counted before the throw, so a failed repair also shows as 1.
        ++repairs;
        if (failRepair) throw kx::IoError("disk full");
    };
    kx::LogCapture log;
    // A member pointer names the button because each row gets a new dialog; it is applied to that
    // dialog once it is open.
    struct Case { const char* what; bool fail; kx::Ref<kx::Button> SimpleDialogView::*button; int repairs; } cases[] = {
        {"cancel", false, &SimpleDialogView::cancelBtn, 0},
        {"backdrop", false, &SimpleDialogView::darkBG, 0},
        {"confirm", false, &SimpleDialogView::confirmBtn, 1},
        {"failed repair", true, &SimpleDialogView::confirmBtn, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        repairs = 0;
        failRepair = c.fail;
        v->m_RepairBtn->Click();
        EXPECT_FALSE(v->IsToolBarVisible());
        auto d = Live<SimpleDialogView>().back();
        EXPECT_EQ(d->contentText->text(), "T(repair_tips)");
        ((*d).*c.button)->Click();
        EXPECT_EQ(repairs, c.repairs);
        // Checked before the frame is stepped: the bar has to return within the click itself, even
        // when the repair threw.
        EXPECT_TRUE(v->IsToolBarVisible());
        engine.Step(0.016);
    }
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "disk full"));

    v->m_ProtocolBtn->Click();
    auto protocol = Live<PreloadProtocolView>().back();
    EXPECT_FALSE(v->IsToolBarVisible());
    protocol->m_ProtocolConfirmBtn->Click();
    EXPECT_TRUE(v->IsToolBarVisible());

    v->m_FeedbackBtn->Click();
    auto feedback = Live<PreloadFeedbackView>().back();
    EXPECT_FALSE(v->IsToolBarVisible());
    feedback->m_CloseBtn->Click();
    EXPECT_TRUE(v->IsToolBarVisible());
}

TEST_F(PreloadViewTest, AgeButtonOpensOneNoticeAndCloseRunsHandlersAfterUnload) {
    OpenPreloadView();
    auto v = toolBar->preloadView;
    v->m_AgeBtn->Click();
    v->m_AgeBtn->Click();  // ignored while open
    auto notices = Live<AgeTipsView>();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(toolBar->isAgeTipsShown);
    EXPECT_NE(notices[0]->m_TipsText->text().find("适龄提示"), std::string::npos);
    bool viewGoneWhenCalled = false;
    // The listener holds its own copy of the weak reference, which turns empty once the notice is
    // destroyed. A true result therefore means the handlers ran after the view had gone.
    notices[0]->onClose.AddListener([&, n = notices[0]] { viewGoneWhenCalled = !n; });
    notices[0]->m_CloseBtn->Click();
    EXPECT_TRUE(viewGoneWhenCalled);
    EXPECT_FALSE(toolBar->isAgeTipsShown);
    engine.Step(0.016);
    v->m_AgeBtn->Click();
    // One live notice proves both that the closed one left the list and that closing allowed a new
    // one to open.
    EXPECT_EQ(Live<AgeTipsView>().size(), 1u);
}

}  // namespace
}  // namespace Skarnel::UI
