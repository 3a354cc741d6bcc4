/*
 * Drives the stand-alone tool bar through its buttons, from first frame to confirmed repair, and
 * checks that a throwing repair step is logged. The fixture builds the component by hand with one
 * child object per field, and puts a counter in place of the repair step. Each test must step the
 * engine once before clicking, because the buttons are bound in Start.
 */
#include "boot/screens/tool_view.h"

#include <stdexcept>

#include "boot/testing/screen_test_support.h"
#include "platform/log.h"

namespace Skarnel::UI {
namespace {

class ToolViewTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        manager->services.repair = [this] { ++repairs; };
        auto root = kx::GameObject::Create("ToolView");
        view = root->AddComponent<ToolView>();
        // All fields are filled before the first frame, since Start binds and labels whatever they
        // hold at that time.
        view->m_FeedbackBtn = Child<kx::Button>(*root, "FeedbackBtn");
        view->m_FeedbackBtnText = Child<kx::Text>(*root, "FeedbackBtnText");
        view->m_RepairBtn = Child<kx::Button>(*root, "RepairBtn");
        view->m_RepairBtnText = Child<kx::Text>(*root, "RepairBtnText");
        view->m_DialogViewCancelBtn = Child<kx::Button>(*root, "CancelBtn");
        view->m_DialogViewConfirmBtn = Child<kx::Button>(*root, "ConfirmBtn");
        view->m_DialogViewContent = Child<kx::Text>(*root, "Content");
        view->m_DialogViewTitle = Child<kx::Text>(*root, "Title");
        view->m_DialogViewCancelText = Child<kx::Text>(*root, "CancelText");
        view->m_DialogViewConfirmText = Child<kx::Text>(*root, "ConfirmText");
        view->m_FeedbackView = Hidden(*root, "FeedbackView");
        view->m_DialogView = Hidden(*root, "DialogView");
        // Both buttons begin hidden, so finding them active later proves that Start showed them.
        view->m_FeedbackBtn->gameObject().SetActive(false);
        view->m_RepairBtn->gameObject().SetActive(false);
    }
    template <class T>
    static kx::Ref<T> Child(kx::GameObject& parent, const char* name) {
        auto go = kx::GameObject::Create(name);
        go->transform().SetParent(&parent.transform());
        return go->AddComponent<T>();
    }
    // Panels begin inactive for the same reason: only a click should bring them up.
    static kx::Ref<kx::GameObject> Hidden(kx::GameObject& parent, const char* name) {
        auto go = kx::GameObject::Create(name);
        go->transform().SetParent(&parent.transform());
        go->SetActive(false);
        return go;
    }
    kx::Ref<ToolView> view;
    int repairs = 0;
};

TEST_F(ToolViewTest, ButtonsShowOnStartAndThePanelAsksBeforeRepairing) {
    // The first step runs Start.
    engine.Step(0.016);
    EXPECT_TRUE(view->m_FeedbackBtn->gameObject().activeSelf());
    EXPECT_TRUE(view->m_RepairBtn->gameObject().activeSelf());
    EXPECT_EQ(view->m_FeedbackBtnText->text(), "T(ui_feedback)");
    EXPECT_EQ(view->m_RepairBtnText->text(), "T(repair_btn)");

    view->m_FeedbackBtn->Click();
    EXPECT_TRUE(view->m_FeedbackView->activeSelf());

    view->m_RepairBtn->Click();
    EXPECT_TRUE(view->m_DialogView->activeSelf());
    EXPECT_EQ(view->m_DialogViewContent->text(), "T(repair_tips)");
    EXPECT_EQ(view->m_DialogViewTitle->text(), "T(repair_btn)");
    EXPECT_EQ(view->m_DialogViewCancelText->text(), "T(battle_btn_cancel)");
    EXPECT_EQ(view->m_DialogViewConfirmText->text(), "T(battle_btn_sure)");
    view->m_DialogViewCancelBtn->Click();
    EXPECT_FALSE(view->m_DialogView->activeSelf());
    // Opening and cancelling must leave the counter at 0; the second round below, ended with
    // confirm, brings it to exactly 1.
    EXPECT_EQ(repairs, 0);

    view->m_RepairBtn->Click();
    view->m_DialogViewConfirmBtn->Click();
    EXPECT_EQ(repairs, 1);
}

TEST_F(ToolViewTest, AFailedRepairIsLogged) {
    // Replaces the fixture's counter; the handler reads the services at click time, so the change
    // takes effect without rebinding.
    manager->services.repair = [] { throw std::runtime_error("disk full"); };
    kx::LogCapture log;
    engine.Step(0.016);
    // Confirm is pressed without opening the panel, as its handler doesn't look at the panel's
    // state. The exception must stay inside the click for the next line to be reached.
    view->m_DialogViewConfirmBtn->Click();
    EXPECT_TRUE(log.Contains(kx::LogLevel::Error, "repair failed: disk full"));
}

}  // namespace
}  // namespace Skarnel::UI
