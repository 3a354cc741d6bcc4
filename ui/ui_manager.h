// The scene component that owns one user interface: its view templates, a screen layer under a
// popup layer, the views made from the templates, a cache of views kept for reuse, the input
// lock (its own canvas group) that holds while screens change or windows close, the window
// stack with its modal overlay, the widgets, the loading bar, the toasts and the back key.
// Every hook call into a view is guarded: a throwing hook is logged with the view and the hook
// and the flow goes on.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/event.h"
#include "platform/format.h"
#include "platform/routine.h"
#include "ui/message_data.h"
#include "ui/popup_sorter.h"
#include "ui/popup_view_group.h"
#include "ui/screen_view.h"
#include "ui/ui_view_base.h"
#include "ui/view_template.h"
#include "ui/widget_view.h"
#include "ui/window_view.h"

namespace KXCommon {
class L10NSetting;
}
namespace Orvanta::Common {
struct LanguageDefinition;
}

namespace Orvanta::UI {

class IUIViewTransitionAnim;
class MessageView;
class UILoadingBar;

class UIManagerEvent : public kx::Event<> {};

class UIManager : public UIViewBase {
public:
    struct AudioSetting {
        kx::Ref<kx::AudioClip> enterScreenClip;
        kx::Ref<kx::AudioClip> popupWindowClip;
        kx::Ref<kx::AudioClip> buttonClickClip;
    };

    static bool logEnable;
    static constexpr const char* logTag = "UI";

    kx::Ref<kx::RectTransform> m_ViewRoot;
    kx::Ref<kx::RectTransform> m_ModelOverlayTemplate;
    kx::Ref<kx::RectTransform> m_LoadingBarTemplate;
    kx::Ref<kx::RectTransform> m_MessageTemplate;
    std::shared_ptr<KXCommon::L10NSetting> m_L10NSetting;
    ViewTemplateList m_ViewTemplates;
    float m_AndroidBackInterval = 0.3f;
    AudioSetting m_DefaultAudio;
    bool m_ApplyEditorSafeArea = false;
    int disableFlag = 0;  // while above zero the lock is not released
    UIManagerEvent onInitialized;
    kx::Ref<UIViewBase> loadingBar;  // the last bar shown

    // The cached main manager, else the first active manager of the scene, preferring the first
    // whose tag contains "root" (any case).
    static UIManager* Main();

    // --- set-up, templates, views
    void InitAsync();
    bool Initialized() const { return _initialized; }
    kx::RectTransform* ViewRoot() const { return m_ViewRoot.get(); }
    KXCommon::L10NSetting* L10NSetting() const { return m_L10NSetting.get(); }
    const AudioSetting& DefaultAudio() const { return m_DefaultAudio; }
    bool applyEditorSafeArea() const { return m_ApplyEditorSafeArea; }
    std::vector<ViewTemplate>& ViewTemplates() { return m_ViewTemplates.ViewTemplates(); }
    void SetViewTemplates(std::vector<ViewTemplate> list) { m_ViewTemplates.SetViewTemplates(std::move(list)); }
    kx::RectTransform* GetLayer(LayerName layer) const;
    const ViewTemplate* GetViewTemplate(std::string_view name) const;
    // A shown view of the template under parent, without hook calls; none when the template
    // has no object template. Throws kx::KeyNotFoundError for an unknown template.
    template <class T>
    T* AddView(kx::Transform& parent, const std::string& templateName) {
        return dynamic_cast<T*>(InternalAddView(parent, templateName, true, Kind<T>()));
    }
    void CloseView(UIViewBase& view) { InternalCloseView(view); }
    std::vector<UIViewBase*> GetAllUIViews() const;
    template <class T>
    T* GetUIView() const {
        for (auto* v : OpenViews())
            if (auto* t = dynamic_cast<T*>(v)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetUIViews() const {
        std::vector<T*> out;
        for (auto* v : OpenViews())
            if (auto* t = dynamic_cast<T*>(v)) out.push_back(t);
        return out;
    }
    UIViewBase* GetCurrScreenOrWindow() const;
    bool IsTransiting() const { return IsScreenTransiting() || IsWindowClosing(); }
    // Releases the lock unless a screen change is under way, a window is closing or
    // disableFlag is above zero.
    void TrySetEnable();
    void UnloadUnusedAssets() {}

    // --- localisation pass-through
    std::string GetL10NText(std::string_view paragraph, std::string_view key, std::string_view defaultText = "UNDEFINED") const;
    std::string FormatL10NText(std::string_view paragraph, std::string_view key, std::span<const kx::FormatArg> args) const;
    void GetL10NTextList(std::string_view paragraph, std::string_view key, std::vector<std::string>& out) const;
    std::string GetL10NTextBySubId(std::string_view paragraph, std::string_view key, const kx::FormatArg& subId,
                                   std::string_view defaultText = "UNDEFINED") const;
    void GetAllSupportedLanguage(std::vector<Orvanta::Common::LanguageDefinition>& out) const;
    bool IsSupportLanguage(std::string_view code) const;
    void SelectLanguage(std::string_view code);
    std::string defaultLanguage() const;
    std::string selectedLanguage() const;

    // --- screens
    // The new view's name; the empty text while a change is under way or when the template
    // makes no view.
    std::string GoToScreen(const std::string& templateName, const std::string& enterTag = {},
                           const std::string& exitTag = {}, const std::any& args = {});
    std::string GoToScreenNormalEffect(const std::string& templateName, const std::any& args = {}) {
        return GoToScreen(templateName, "enter", "exit", args);
    }
    ScreenView* CurrentScreen() const { return _currentScreen.get(); }
    const std::string& PrevScreenTemplateName() const { return _prevScreenTemplateName; }
    ScreenView* GetScreen(const std::string& viewName) const;

    // --- windows
    // The view's name; the empty text while all windows close or when no view is made.
    std::string PopupWindow(const std::string& templateName, const std::string& tag = {}, const std::any& args = {});
    std::string PopupWindowNormalEffect(const std::string& templateName, const std::any& args = {}) {
        return PopupWindow(templateName, "enter", args);
    }
    void CloseTopWindow(const std::string& tag = {});
    void CloseWindow(const std::string& viewName, const std::string& tag = {});
    void CloseWindow(WindowView& view, const std::string& tag = {});
    void CloseWindowNormalEffect(const std::string& viewName) { CloseWindow(viewName, "exit"); }
    void CloseDialogNormalEffect(WindowView& view) { CloseWindow(view, "exit"); }
    void CloseAllWindow();
    int GetWindowCount() const { return static_cast<int>(windowList.size()); }
    WindowView* GetWindow(int index) const;
    WindowView* GetWindow(const std::string& viewName) const;
    WindowView* GetTopWindow() const { return GetWindow(GetWindowCount() - 1); }
    bool IsWindowOpening() const;

    // --- widgets
    std::string AddWidget(const std::string& templateName, const std::string& tag = {}, const std::any& args = {});
    std::string AddWidgetNormalEffect(const std::string& templateName, const std::any& args = {}) {
        return AddWidget(templateName, "enter", args);
    }
    void RemoveWidget(const std::string& viewName, const std::string& tag = {});
    void RemoveWidget(WidgetView& view, const std::string& tag = {});
    int GetWidgetCount() const { return static_cast<int>(widgetList.size()); }
    WidgetView* GetWidget(int index) const;
    WidgetView* GetWidget(const std::string& viewName) const;
    WidgetView* GetTopWidget() const { return GetWidget(GetWidgetCount() - 1); }

    // --- loading bar, toasts
    void ShowLoadingBar(float cancelTime = 8.0f, bool backKeyCancelsAtOnce = false, const std::string& message = {});
    void HideLoadingBar();
    bool LoadingBarShown() const { return _loadingBarShown && loadingBar; }
    void PopupMessage(const std::string& msg, const std::string& title = {}, const std::any& args = {});
    static void ShowMessage(const std::string& msg, const std::string& title = {}, const std::any& args = {});
    MessageView* GetMessage(int index) const;
    MessageView* GetTopMessage() const;

    PopupSorter* popupSorter() { return _popupSorter.get(); }
    const std::vector<std::shared_ptr<PopupViewGroup>>& windows() const { return windowList; }
    const std::vector<std::shared_ptr<PopupViewGroup>>& widgets() const { return widgetList; }

    void Update() override;

protected:
    // A view class: takes (or adds) its component on an object, and tells its views.
    struct ViewKind {
        UIViewBase* (*attach)(kx::GameObject&);
        bool (*is)(const UIViewBase&);
    };
    template <class T>
    static ViewKind Kind() {
        return {[](kx::GameObject& o) -> UIViewBase* {
                    if (auto t = o.GetComponent<T>()) return t.get();
                    return o.AddComponent<T>().get();
                },
                [](const UIViewBase& v) { return dynamic_cast<const T*>(&v) != nullptr; }};
    }
    // The view of the template under parent (hidden unless showAtOnce); null with a warning
    // when the template has no object template. Throws for an unknown template or an object
    // template without canvas or canvas group.
    UIViewBase* InternalAddView(kx::Transform& parent, const std::string& templateName, bool showAtOnce,
                                const ViewKind& kind);
    UIViewBase* GenerateView(kx::Transform& parent, const std::string& name, kx::RectTransform& objectTemplate,
                             const ViewKind& kind);
    void InternalCloseView(UIViewBase& view);
    void CacheView(UIViewBase& view);
    UIViewBase* GetViewFromCached(const std::string& templateName) const;
    int NextViewId() { return ++_viewId; }
    const ViewTemplate* ViewTemplateOf(const UIViewBase& view) const { return GetViewTemplate(view.TemplateName()); }
    kx::RectTransform& AddLayer(const std::string& name, kx::RectTransform* parent);
    void InitLayer();
    void PreloadViews();
    kx::Routine FinishPreloadViews();

private:
    struct TransitionWait;
    // Calls hook on view unless it is gone; an exception is logged with the view and hook name.
    void CallHook(UIViewBase* view, const char* hook, const std::function<void()>& fn);
    [[noreturn]] void ThrowNoTemplate() const;
    std::string FullTypeName() const;
    std::vector<UIViewBase*> OpenViews() const;
    bool IsViewOpen(const UIViewBase& view) const;
    static IUIViewTransitionAnim* GetTransitionAnim(UIViewBase* view);
    // Plays tag on view's player and returns in the frame after its callback; no player or tag
    // is a transition of no time. A destroyed player counts as having called back.
    std::shared_ptr<TransitionWait> PlayTransition(UIViewBase* view, const std::string& tag);
    static kx::Routine AwaitTransition(std::shared_ptr<TransitionWait> wait);
    // One view made for an operation: releases the lock when none is made or it throws.
    UIViewBase* AddViewForFlow(kx::Transform& parent, const std::string& templateName, const ViewKind& kind);

    bool IsScreenTransiting() const { return static_cast<bool>(_nextScreen); }
    kx::Routine FinishToScreen();

    std::string DoPopupWindow(const std::string& templateName, bool modal, const std::string& tag, const std::any& args);
    void DoCloseWindow(int index, const std::string& tag);
    void AddWindowGroup(std::shared_ptr<PopupViewGroup> group);
    void RemoveDialogGroup(const PopupViewGroup& group);
    int WindowIndexOf(const std::string& name) const;
    int WindowIndexOf(const UIViewBase& view) const;
    bool IsWindowClosing() const;
    int GetModalWindowCount() const;
    PopupViewGroup* GetModalWindowGroup(int modalIndex) const;
    PopupViewGroup* GetTopModalWindowGroup() const;
    void SetupModalOverlay();
    void SortPopupViews(bool overlay = false);
    void PlaceOverlayAndSort(bool overlay);
    void RegisterPopup(const kx::Ref<kx::RectTransform>& target, PopupSortingLayer layer);
    kx::Routine FinishPopupWindow(std::shared_ptr<PopupViewGroup> group);
    kx::Routine FinishCloseWindow(std::shared_ptr<PopupViewGroup> group);
    // Removes a group whose view the game code destroyed; true when it did.
    bool DropIfGone(std::vector<std::shared_ptr<PopupViewGroup>>& list, const std::shared_ptr<PopupViewGroup>& group);

    std::string DoAddWidget(const std::string& templateName, const std::string& tag, const std::any& args);
    void DoCloseWidget(int index, const std::string& tag);
    int WidgetIndexOf(const std::string& name) const;
    int WidgetIndexOf(const UIViewBase& view) const;
    kx::Routine FinishAddWidget(std::shared_ptr<PopupViewGroup> group);
    kx::Routine FinishCloseWidget(std::shared_ptr<PopupViewGroup> group);

    kx::Routine FinishPopupMessage(MessageData data);
    void OnMessageFinished(const std::string& viewName);
    void CheckBackKey();

    std::unique_ptr<PopupSorter> _popupSorter;
    uint64_t _sortedRevision = 0;  // the sorter's order revision when SortPopupViews last ended
    int _groupsWithoutOrder = 0;   // groups added since, whose view's order is still to be set
    kx::Ref<kx::RectTransform> _screenLayer, _popupLayer;
    int _viewId = 0;
    std::map<std::string, kx::Ref<UIViewBase>, std::less<>> cacheViews;
    ViewTemplate _messageTemplate, _loadingBarTemplate;
    std::deque<ViewTemplate> _requiredPreloadViews;
    bool _initialized = false;
    bool _warnedNoOverlay = false;

    std::string _prevScreenTemplateName;
    kx::Ref<ScreenView> _currentScreen, _nextScreen;
    std::string _enterEffectTag, _exitEffectTag;

    std::vector<std::shared_ptr<PopupViewGroup>> windowList;
    bool allWindowClosing = false;
    std::vector<std::shared_ptr<PopupViewGroup>> widgetList;

    bool _loadingBarShown = false;
    std::deque<MessageData> stackedMessageList;
    std::vector<kx::Ref<MessageView>> messageViewList;
    double _lastAndroidBackTime = 0;
};

}  // namespace Orvanta::UI
