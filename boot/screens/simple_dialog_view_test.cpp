/*
 * Covers how arguments shape the dialog, that each control reports exactly once, what unloading
 * removes, and how dialogs stack. Dialogs are opened through the fixture's manager and looked up
 * in the list of live views, since ShowDialog returns nothing. Destruction has two stages that the
 * tests rely on: references read as empty at once, while the objects last until the frame is
 * stepped.
 */
#include "boot/screens/simple_dialog_view.h"

#include "boot/testing/screen_test_support.h"

namespace Skarnel::UI {
namespace {

using testing::ScreenTest;
using SimpleDialogTest = ScreenTest;

// The newest dialog is the last in the list; with none open the result is an empty reference,
// which the caller can assert on.
kx::Ref<SimpleDialogView> LastDialog() {
    auto all = ScreenTest::Live<SimpleDialogView>();
    return all.empty() ? kx::Ref<SimpleDialogView>() : all.back();
}

TEST_F(SimpleDialogTest, ArgumentsShapeTheDialog) {
    struct Case { const char* title; const char* content; const char* sub; bool close, cancel; std::string wantTitle; } cases[] = {
        {"", "c", "s", true, true, "T(tips_title)"},
        {"Hello", "", "s", false, true, "Hello"},
        {"Hello", "c", "", true, false, "Hello"},
        {"", "", "", false, false, "T(tips_title)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wantTitle + c.content + c.sub);
        SimpleDialogArgs a;
        a.title = c.title, a.content = c.content, a.subContent = c.sub, a.needCloseBtn = c.close, a.needCancelBtn = c.cancel;
        a.confirmBtnText = "OK", a.cancelBtnText = "No";
        manager->ShowDialog(a);
        auto d = LastDialog();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->titleText->text(), c.wantTitle);
        // Tests the first character, so an empty string expects a hidden label.
        EXPECT_EQ(d->contentText->gameObject().activeSelf(), *c.content != 0);
        EXPECT_EQ(d->subContentText->gameObject().activeSelf(), *c.sub != 0);
        EXPECT_EQ(d->closeBtn->gameObject().activeSelf(), c.close);
        EXPECT_EQ(d->cancelBtn->gameObject().activeSelf(), c.cancel);
        // Confirm has no flag in the arguments and must show in every row.
        EXPECT_TRUE(d->confirmBtn->gameObject().activeSelf());
        EXPECT_EQ(d->confirmBtnText->text(), "OK");
        EXPECT_EQ(d->cancelBtnText->text(), "No");
        d->OnConfirmBtnClick();
    }
}

TEST_F(SimpleDialogTest, EachControlClosesOnceWithItsDetail) {
    using Btn = kx::Ref<kx::Button> SimpleDialogView::*;
    // The numbers are the values of DialogCloseDetail: 2 for Confirm, 1 for Cancel, 0 for Normal,
    // which the close button and the backdrop share.
    struct Case { Btn button; int detail; } cases[] = {
        {&SimpleDialogView::confirmBtn, 2}, {&SimpleDialogView::cancelBtn, 1},
        {&SimpleDialogView::closeBtn, 0}, {&SimpleDialogView::darkBG, 0},
    };
    for (const auto& c : cases) {
        std::vector<int> details;
        SimpleDialogArgs a;
        a.needCloseBtn = a.needCancelBtn = true;
        a.closeCallback = [&](DialogCloseDetail d) { details.push_back(static_cast<int>(d)); };
        manager->ShowDialog(a);
        auto d = LastDialog();
        // The references are copied out first because d turns empty with the click and its fields
        // can't be reached afterwards.
        auto confirm = d->confirmBtn, cancel = d->cancelBtn, close = d->closeBtn, bg = d->darkBG;
        // Destroyed controls are freed only at the end of the frame, so clicks can still reach them.
        std::vector<kx::Button*> live{confirm.get(), cancel.get(), close.get(), bg.get()};
        ((*d).*c.button)->Click();
        for (auto* b : {confirm.get(), cancel.get(), close.get(), bg.get()}) {
            EXPECT_EQ(b, nullptr);  // destroyed with the dialog
        }
        // These raw pointers are valid only until the Step below, so the late clicks must come
        // before it. The first control's detail has to remain the only entry.
        for (auto* b : live) b->Click();  // later clicks in the same frame
        EXPECT_EQ(details, std::vector<int>{c.detail});
        EXPECT_FALSE(d);
        engine.Step(0.016);
    }
}

TEST_F(SimpleDialogTest, UnloadRemovesAllFourBindings) {
    int calls = 0;
    SimpleDialogArgs a;
    a.closeCallback = [&](DialogCloseDetail) { ++calls; };
    manager->ShowDialog(a);
    auto d = LastDialog();
    std::vector<kx::Button*> buttons{d->confirmBtn.get(), d->cancelBtn.get(), d->closeBtn.get(), d->darkBG.get()};
    // Unload is called directly, so nothing is destroyed and the buttons can still be asked for
    // their listeners. It doesn't pass through Leave either, which is why the callback count stays
    // 0.
    d->Unload();
    for (auto* b : buttons) EXPECT_EQ(b->onClick.listenerCount(), 0u);
    for (auto* b : buttons) b->Click();
    EXPECT_EQ(calls, 0);
}

TEST_F(SimpleDialogTest, CallbackOpensNextDialogAfterUnloadAndStackIsOrdered) {
    SimpleDialogArgs first;
    first.content = "first";
    first.closeCallback = [&](DialogCloseDetail) {
        SimpleDialogArgs next;
        next.content = "next";
        manager->ShowDialog(next);
    };
    manager->ShowDialog(first);
    SimpleDialogArgs second;
    second.content = "second";
    manager->ShowDialog(second);
    auto dialogs = Live<SimpleDialogView>();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_LT(dialogs[0]->gameObject().GetSiblingIndex(), dialogs[1]->gameObject().GetSiblingIndex());
    // Closing the lower dialog runs its callback, which opens another on top. The list goes from
    // first, second to second, next without a frame step.
    dialogs[0]->OnCloseBtnClick();
    auto after = Live<SimpleDialogView>();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]->contentText->text(), "second");
    EXPECT_EQ(after[1]->contentText->text(), "next");
}

TEST_F(SimpleDialogTest, MainIsWeakAndViewsWithoutComponentYieldNone) {
    EXPECT_TRUE(SimpleUIManager::main() == manager);
    auto plain = kx::ObjectTemplate::FromJson(R"({"name":"Plain"})");
    // The template has no dialog component, so the result is empty, yet the object was already
    // created under the root and stays there.
    EXPECT_FALSE(manager->ShowView<SimpleDialogView>(plain));
    EXPECT_NE(manager->viewRoot->gameObject().Find("Plain"), nullptr);
    // An empty reference must pass through without effect.
    manager->CloseView(kx::Ref<SimpleDialogView>());
    kx::Destroy(manager->gameObject());
    EXPECT_FALSE(SimpleUIManager::main());
}

}  // namespace
}  // namespace Skarnel::UI
