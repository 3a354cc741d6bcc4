/*
 * Makes views from templates and looks after them until they are cached or destroyed. InitAsync
 * builds the layers and the popup sorter, then a coroutine preloads the marked templates and
 * announces that the manager is ready; opening or closing views relies on that set-up.
 * InternalAddView reuses the cached view or copies the template, and InternalCloseView undoes this
 * as the template's cache flag says. The lists of open views decide whether a cached view is free.
 * Text and language calls go to the localisation setting, with fixed fallbacks when there is none.
 */
#include "ui/ui_manager.h"

#include <algorithm>
#include <cctype>

#include "foundation/l10n_setting.h"
#include "foundation/language_util.h"
#include "foundation/transform_extension.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/type_registry.h"
#include "ui/message_view.h"
#include "ui/ui_loading_bar.h"

namespace Orvanta::UI {

bool UIManager::logEnable = false;

namespace {
kx::Ref<UIManager> _main;  // cache of Main, shared by every module

std::string Lower(std::string s) {
    // tolower is undefined for a negative char, hence the cast to unsigned char first.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

UIManager* UIManager::Main() {
    // A destroyed manager leaves this reference empty, so the scene is then searched again.
    if (_main) return _main.get();
    std::vector<UIManager*> all;
    for (auto* root : kx::Engine::Current().RootObjects())
        for (auto& m : root->GetComponentsInChildren<UIManager>())
            if (m->isActiveAndEnabled()) all.push_back(m.get());
    if (all.empty()) return nullptr;
    UIManager* pick = all.front();
    for (auto* m : all)
        if (Lower(m->gameObject().tag()).find("root") != std::string::npos) {
            pick = m;
            break;
        }
    _main = kx::RefTo(*pick);
    return pick;
}

std::string UIManager::FullTypeName() const { return typeInfo() ? typeInfo()->name : "Orvanta.UI.UIManager"; }

void UIManager::ThrowNoTemplate() const {
    throw kx::KeyNotFoundError("[" + FullTypeName() + "] no found template definition in UIManager.");
}

void UIManager::CallHook(UIViewBase* view, const char* hook, const std::function<void()>& fn) {
    // The callbacks capture the view as a raw pointer or reference, so this check must come before
    // the call.
    if (!view || view->IsDestroyed()) return;
    try {
        fn();
    } catch (const std::exception& e) {
        kx::Log::Error("[" + FullTypeName() + "] " + hook + " of view " + view->ViewName() + " failed: " + e.what(),
                       &view->gameObject());
    } catch (...) {
        kx::Log::Error("[" + FullTypeName() + "] " + hook + " of view " + view->ViewName() + " failed", &view->gameObject());
    }
}

// Set-up

void UIManager::InitAsync() {
    // Hides the template objects themselves; GenerateView switches their copies on again.
    for (auto* t : {m_ModelOverlayTemplate.get(), m_LoadingBarTemplate.get(), m_MessageTemplate.get()})
        if (t) t->gameObject().SetActive(false);
    _messageTemplate = ViewTemplate{"Message", m_MessageTemplate};
    _loadingBarTemplate = ViewTemplate{"UILoadingBar", m_LoadingBarTemplate};
    // The layers must exist before PreloadViews, whose coroutine puts views under them.
    InitLayer();
    PreloadViews();
}

kx::RectTransform& UIManager::AddLayer(const std::string& name, kx::RectTransform* parent) {
    auto go = kx::GameObject::Create(name);
    auto& rt = *go->AddComponent<kx::RectTransform>();
    if (parent) rt.SetParent(parent, true);
    KXCommon::TransformExtension::Reset(rt);
    KXCommon::TransformExtension::ToFull(rt);
    return rt;
}

void UIManager::InitLayer() {
    _screenLayer = kx::RefTo(AddLayer("ScreenLayer", m_ViewRoot.get()));
    _popupLayer = kx::RefTo(AddLayer("PopupLayer", m_ViewRoot.get()));
    _popupSorter = std::make_unique<PopupSorter>(_popupLayer);
}

kx::RectTransform* UIManager::GetLayer(LayerName layer) const {
    switch (layer) {
        case LayerName::Popup: return _popupLayer.get();
        case LayerName::Screen: return _screenLayer.get();
    }
    return nullptr;
}

void UIManager::PreloadViews() {
    _requiredPreloadViews.clear();
    // Copies the entries, so later edits of the template list do not disturb the queue.
    for (auto& t : m_ViewTemplates.m_ViewTemplates)
        if (t.preload) _requiredPreloadViews.push_back(t);
    StartCoroutine(FinishPreloadViews());
}

kx::Routine UIManager::FinishPreloadViews() {
    // Lets InitAsync return first: even with nothing to preload, onInitialized comes a frame later
    // and not from inside the set-up call.
    co_await kx::NextFrame{};
    while (!_requiredPreloadViews.empty()) {
        // Copied before the pop, which destroys the front entry.
        ViewTemplate t = _requiredPreloadViews.front();
        _requiredPreloadViews.pop_front();
        UIViewBase* v = nullptr;
        try {
            // Windows and widgets share the popup layer. A template of another type makes no view
            // and is skipped below.
            switch (t.type) {
                case ViewType::Widget: v = InternalAddView(*_popupLayer, t.name, false, Kind<WidgetView>()); break;
                case ViewType::Window: v = InternalAddView(*_popupLayer, t.name, false, Kind<WindowView>()); break;
                case ViewType::Screen: v = InternalAddView(*_screenLayer, t.name, false, Kind<ScreenView>()); break;
                default: break;
            }
        } catch (const std::exception& e) {
            kx::Log::Error("[" + FullTypeName() + "] preload of " + t.name + " failed: " + e.what(), &gameObject());
        }
        // A failed template costs one frame and the queue goes on. The wait stands here because
        // C++ forbids co_await inside a catch handler.
        if (!v) {
            co_await kx::NextFrame{};
            continue;
        }
        // The view may be destroyed during the waits below, so it is held by a reference that
        // turns empty and is fetched anew afterwards. A living view must in the end report
        // Preloaded, or the queue and onInitialized wait on it without end.
        auto view = kx::RefTo(*v);
        CallHook(v, "OnPreload", [v] { v->OnPreload(); });
        while (view && !view->Preloaded()) co_await kx::NextFrame{};
        co_await kx::NextFrame{};
        if (auto* pv = view.get()) {
            CallHook(pv, "OnUnload", [pv] { pv->OnUnload(); });
            // Cached whatever the template's cache flag says, so that the first real opening finds
            // the view ready.
            CacheView(*pv);
        }
        co_await kx::NextFrame{};
    }
    // Set before the event, so that listeners already see Initialized() as true.
    _initialized = true;
    onInitialized.Invoke();
}

// Templates and views

const ViewTemplate* UIManager::GetViewTemplate(std::string_view name) const {
    // The two built-in names win over entries of the same name in the list. The result points into
    // the manager's own storage, so do not keep it across a change of the templates.
    if (name == "UILoadingBar") return &_loadingBarTemplate;
    if (name == "Message") return &_messageTemplate;
    for (auto& t : m_ViewTemplates.m_ViewTemplates)
        if (t.name == name) return &t;
    return nullptr;
}

UIViewBase* UIManager::GetViewFromCached(const std::string& name) const {
    auto it = cacheViews.find(name);
    // Null also when the entry is there but its view has been destroyed.
    return it == cacheViews.end() ? nullptr : it->second.get();
}

void UIManager::CacheView(UIViewBase& view) {
    auto it = cacheViews.find(view.TemplateName());
    // A destroyed entry counts as none and is replaced.
    if (it == cacheViews.end() || !it->second)
        cacheViews[view.TemplateName()] = kx::RefTo(view);
}

UIViewBase* UIManager::InternalAddView(kx::Transform& parent, const std::string& name, bool showAtOnce,
                                       const ViewKind& kind) {
    const ViewTemplate* t = GetViewTemplate(name);
    if (!t) ThrowNoTemplate();
    UIViewBase* v = GetViewFromCached(name);
    // A cached view of another class than the caller asks for is passed over, and a new one is
    // made.
    if (v && !kind.is(*v)) v = nullptr;
    if (v) {
        // The one cached view of a template serves one opening at a time.
        if (IsViewOpen(*v)) {
            kx::Log::Warning("[" + FullTypeName() + "] the cached view of " + name + " is open already", &gameObject());
            return nullptr;
        }
    } else {
        if (!t->value) {
            kx::Log::Warning("[" + FullTypeName() + "] template " + name + " has no object template", &gameObject());
            return nullptr;
        }
        v = GenerateView(parent, t->name, *t->value, kind);
        // CacheView and ViewTemplateOf look the view up under this name, so closing it depends on
        // it.
        v->SetTemplateName(t->name);
    }
    // Matters for a cached view last used under another parent; a new one is already in place.
    if (v->gameObject().parent() != &parent.gameObject()) v->transform().SetParent(&parent, true);
    v->SetVisible(showAtOnce);
    return v;
}

UIViewBase* UIManager::GenerateView(kx::Transform& parent, const std::string& name, kx::RectTransform& objectTemplate,
                                    const ViewKind& kind) {
    // The copy is checked before a view component is attached, and a bad one is destroyed before
    // the throw, so no stray object stays in the scene.
    auto copy = kx::Instantiate(objectTemplate.gameObject());
    bool ok = copy->GetComponent<kx::Canvas>() && copy->GetComponent<kx::CanvasGroup>();
    if (!ok) {
        kx::Destroy(*copy);
        throw kx::InvalidArgumentError("[" + FullTypeName() + "] template " + name + " has no canvas or canvas group");
    }
    UIViewBase* v = kind.attach(*copy);
    copy->transform().SetParent(&parent, true);
    if (!copy->activeSelf()) copy->SetActive(true);
    // The counter runs across all templates: a first view of "Message" is "Message_1", and a
    // "UILoadingBar" made next is "UILoadingBar_2". A view reused from the cache keeps its name.
    v->SetViewName(name + "_" + std::to_string(NextViewId()));
    v->SetUIManager(*this);
    copy->SetName(v->ViewName());
    return v;
}

void UIManager::InternalCloseView(UIViewBase& view) {
    CallHook(&view, "OnUnload", [&view] { view.OnUnload(); });
    // The hook may itself have destroyed the view; then nothing is left to cache.
    if (view.IsDestroyed()) return;
    // Done for cached and destroyed views alike, so the sorter stops ordering a closed view.
    if (auto* rt = view.rectTransform()) _popupSorter->UnregisterChild(kx::RefTo(*rt));
    const ViewTemplate* t = ViewTemplateOf(view);
    // A view whose template is no longer found is destroyed as well.
    if (t && t->cache)
        CacheView(view);
    else
        kx::Destroy(view.gameObject());
}

UIViewBase* UIManager::AddViewForFlow(kx::Transform& parent, const std::string& name, const ViewKind& kind) {
    UIViewBase* v = nullptr;
    try {
        v = InternalAddView(parent, name, false, kind);
    } catch (...) {
        // A failed opening must not leave input locked; the exception still reaches the caller.
        TrySetEnable();
        throw;
    }
    if (!v) TrySetEnable();
    return v;
}

std::vector<UIViewBase*> UIManager::GetAllUIViews() const {
    std::vector<UIViewBase*> out;
    if (auto* s = _currentScreen.get()) out.push_back(s);
    // Newest first: with windows A then B and a widget C, the result is screen, B, A, C, then the
    // messages. The loading bar is not included.
    for (auto it = windowList.rbegin(); it != windowList.rend(); ++it)
        if (auto* v = (*it)->view.get()) out.push_back(v);
    for (auto it = widgetList.rbegin(); it != widgetList.rend(); ++it)
        if (auto* v = (*it)->view.get()) out.push_back(v);
    for (auto it = messageViewList.rbegin(); it != messageViewList.rend(); ++it)
        if (auto* v = it->get()) out.push_back(v);
    return out;
}

std::vector<UIViewBase*> UIManager::OpenViews() const {
    auto out = GetAllUIViews();
    // The incoming screen goes to index 1 behind the current one, or to 0 when there is none.
    // Counting it as open keeps its cached view from being handed out twice.
    if (auto* next = _nextScreen.get()) out.insert(out.begin() + (_currentScreen ? 1 : 0), next);
    return out;
}

bool UIManager::IsViewOpen(const UIViewBase& view) const {
    for (auto* v : OpenViews())
        if (v == &view) return true;
    // The bar is in none of the lists, and loadingBar still refers to the last one after it is
    // hidden, so the flag is needed too.
    return loadingBar.get() == &view && _loadingBarShown;
}

UIViewBase* UIManager::GetCurrScreenOrWindow() const {
    if (auto* w = GetTopWindow()) return w;
    return _currentScreen.get();
}

void UIManager::TrySetEnable() {
    // A flow must clear its own state before calling this: while _nextScreen is still set, the
    // call does nothing.
    if (!IsScreenTransiting() && !IsWindowClosing() && disableFlag <= 0) SetInteractable(true);
}

// Localisation pass-through

std::string UIManager::GetL10NText(std::string_view paragraph, std::string_view key, std::string_view defaultText) const {
    return m_L10NSetting ? m_L10NSetting->GetL10NText(paragraph, key, defaultText) : std::string(defaultText);
}

std::string UIManager::FormatL10NText(std::string_view paragraph, std::string_view key,
                                      std::span<const kx::FormatArg> args) const {
    // There is no default text to fall back on here, so the literal stands in for it.
    return m_L10NSetting ? m_L10NSetting->FormatL10NText(paragraph, key, args) : std::string("UNDEFINED");
}

void UIManager::GetL10NTextList(std::string_view paragraph, std::string_view key, std::vector<std::string>& out) const {
    // Without a setting, out is left as the caller passed it, not cleared.
    if (m_L10NSetting) m_L10NSetting->GetL10NTextList(paragraph, key, out);
}

std::string UIManager::GetL10NTextBySubId(std::string_view paragraph, std::string_view key, const kx::FormatArg& subId,
                                          std::string_view defaultText) const {
    return m_L10NSetting ? m_L10NSetting->GetL10NTextBySubId(paragraph, key, subId, defaultText) : std::string(defaultText);
}

void UIManager::GetAllSupportedLanguage(std::vector<Orvanta::Common::LanguageDefinition>& out) const {
    if (m_L10NSetting) m_L10NSetting->GetAllSupportedLanguage(out);
}

bool UIManager::IsSupportLanguage(std::string_view code) const {
    // Without a setting no language counts as supported, not even the fallback of defaultLanguage.
    return m_L10NSetting && m_L10NSetting->IsSupportLanguage(code);
}

void UIManager::SelectLanguage(std::string_view code) {
    if (m_L10NSetting) m_L10NSetting->SelectLanguage(code);
}

std::string UIManager::defaultLanguage() const { return m_L10NSetting ? m_L10NSetting->defaultLanguage() : "en-US"; }

// Empty means that there is no setting to ask, while defaultLanguage still gives a usable code.
std::string UIManager::selectedLanguage() const { return m_L10NSetting ? m_L10NSetting->selectedLanguage() : ""; }

}  // namespace Orvanta::UI
