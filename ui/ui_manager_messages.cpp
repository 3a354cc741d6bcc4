// The loading bar, the toast queue and the back key.
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "ui/message_view.h"
#include "ui/ui_loading_bar.h"
#include "ui/ui_manager.h"

namespace Orvanta::UI {

// Replaces a bar that is already up, since loadingBar holds a single reference. The bar is
// registered and sorted before its OnLoad runs, and becomes visible only after that hook.
void UIManager::ShowLoadingBar(float cancelTime, bool backKeyCancelsAtOnce, const std::string& message) {
    if (LoadingBarShown()) HideLoadingBar();  // one bar: the old one goes first
    auto* bar = static_cast<UILoadingBar*>(InternalAddView(*_popupLayer, "UILoadingBar", true, Kind<UILoadingBar>()));
    if (!bar) return;
    loadingBar = kx::RefTo(static_cast<UIViewBase&>(*bar));
    if (auto* rt = bar->rectTransform()) _popupSorter->RegisterChild(kx::RefTo(*rt), PopupSortingLayer::Loading, 0);
    _popupSorter->Sort();
    // The bar's OnLoad expects exactly a float, a bool and a std::string. A double for cancelTime
    // or a plain literal for message would make it throw, hence the explicit std::string around
    // the default text.
    LoadingBarArgs args{{"cancelTime", cancelTime},
                        {"allowAdrbackCancelDirectly", backKeyCancelsAtOnce},
                        {"message", message.empty() ? std::string("Loading...") : message}};
    CallHook(bar, "OnLoad", [&] { bar->OnLoad(args); });
    bar->SetVisible(true);
    _loadingBarShown = true;
}

// Also works when game code has already destroyed the bar: the reference is then null and just the
// flag is reset.
void UIManager::HideLoadingBar() {
    auto* bar = loadingBar.get();
    if (!bar) {
        _loadingBarShown = false;
        return;
    }
    InternalCloseView(*bar);
    _loadingBarShown = false;
}

// The choice depends on toasts already in messageViewList, and a new one joins that list a frame
// later in FinishPopupMessage. Two requests in one frame therefore both start; one made while a
// toast is up waits in stackedMessageList.
void UIManager::PopupMessage(const std::string& msg, const std::string& title, const std::any& args) {
    MessageData data{msg, title, args};
    if (messageViewList.empty())
        StartCoroutine(FinishPopupMessage(std::move(data)));
    else
        stackedMessageList.push_back(std::move(data));
}

void UIManager::ShowMessage(const std::string& msg, const std::string& title, const std::any& args) {
    if (auto* m = Main()) m->PopupMessage(msg, title, args);
}

// Takes the data by value because the coroutine outlives the caller's strings.
kx::Routine UIManager::FinishPopupMessage(MessageData data) {
    co_await kx::NextFrame{};
    auto* v = static_cast<MessageView*>(InternalAddView(*_popupLayer, "Message", true, Kind<MessageView>()));
    if (!v) co_return;
    if (auto* rt = v->rectTransform()) _popupSorter->RegisterChild(kx::RefTo(*rt), PopupSortingLayer::Message, 0);
    _popupSorter->Sort();
    messageViewList.push_back(kx::RefTo(*v));
    CallHook(v, "OnLoad", [v] { v->OnLoad(); });
    // A toast may call back after the manager is gone, so the callback holds a reference that
    // turns null instead of a bare this.
    kx::Ref<UIManager> self = kx::RefTo(*this);
    CallHook(v, "Show", [&] {
        v->Show(data.msg, data.title, data.args, [self](const std::string& name) {
            if (auto* m = self.get()) m->OnMessageFinished(name);
        });
    });
}

// Erases the entry before closing the view; v is read beforehand because erase invalidates the
// iterator. A queued toast starts only once the list is empty.
void UIManager::OnMessageFinished(const std::string& viewName) {
    for (auto it = messageViewList.begin(); it != messageViewList.end(); ++it)
        if (auto* v = it->get(); v && v->ViewName() == viewName) {
            messageViewList.erase(it);
            InternalCloseView(*v);
            break;
        }
    if (!stackedMessageList.empty() && messageViewList.empty()) {
        MessageData next = std::move(stackedMessageList.front());
        stackedMessageList.pop_front();
        StartCoroutine(FinishPopupMessage(std::move(next)));
    }
}

MessageView* UIManager::GetMessage(int index) const {
    if (index < 0 || index >= static_cast<int>(messageViewList.size())) return nullptr;
    return messageViewList[static_cast<size_t>(index)].get();
}

MessageView* UIManager::GetTopMessage() const { return messageViewList.empty() ? nullptr : messageViewList.back().get(); }

void UIManager::Update() {
    // Toasts the game code destroyed leave the list; the queue goes on.
    if (std::erase_if(messageViewList, [](const kx::Ref<MessageView>& v) { return !v; }) && messageViewList.empty() &&
        !stackedMessageList.empty()) {
        MessageData next = std::move(stackedMessageList.front());
        stackedMessageList.pop_front();
        StartCoroutine(FinishPopupMessage(std::move(next)));
    }
    CheckBackKey();
}

// Only a press that reaches an interactable target restarts the interval. The epsilon lets a press
// exactly one interval later count despite rounding.
void UIManager::CheckBackKey() {
    if (!kx::Input::GetKeyDown(kx::KeyCode::Escape) || kx::Input::touchCount() > 0) return;
    UIViewBase* target = _loadingBarShown && loadingBar ? loadingBar.get() : GetCurrScreenOrWindow();
    if (!target || !target->IsInteractable()) return;
    const double now = kx::Time::unscaledTime();
    if (now - _lastAndroidBackTime + kx::kTimeEpsilon < m_AndroidBackInterval) return;
    _lastAndroidBackTime = now;
    kx::SendMessage(target->gameObject(), "OnAndroidBack");
}

}  // namespace Orvanta::UI
