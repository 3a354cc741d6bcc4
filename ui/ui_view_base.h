// Base of every view the UI manager shows (and of the manager itself): life-cycle hooks,
// visibility, active state and interactability committed to the view's canvas and canvas group,
// and two waits. Hiding a view switches only its canvas off; unloading closes its group to input
// and switches the component off.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace Orvanta::UI {

class UIManager;

class UIViewBase : public kx::Component {
public:
    bool ignoreParentInteractable = false;

    UIManager* OwnerManager() const;
    const std::string& ViewName() const { return _viewName; }
    const std::string& TemplateName() const { return _templateName; }
    bool Preloaded() const { return _preloaded; }
    int LoadCount() const { return _loadCount; }
    bool ViewActiveSelf() const { return _viewActiveSelf; }
    bool Visible() const { return _visible; }

    kx::RectTransform* rectTransform();
    kx::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    kx::Canvas* canvas() const { return _canvas.get(); }

    void SetUIManager(UIManager& manager);
    void SetViewName(std::string name) { _viewName = std::move(name); }
    void SetTemplateName(std::string name) { _templateName = std::move(name); }
    bool IsFirstLoad() const { return _loadCount < 2; }

    float Alpha() const;
    void SetAlpha(float value);
    virtual bool Interactable() const { return _interactable; }
    virtual void SetInteractable(bool value);
    // The enclosing groups allow interaction and the view itself is interactable.
    virtual bool IsInteractable() const { return m_GroupsAllowInteraction && Interactable(); }
    void SetIgnoreParentInteractable(bool value);
    // The view's own enabled switch; the component is on only while also loaded.
    bool viewEnabled() const { return _enabled; }
    void SetViewEnabled(bool value);
    void SetVisible(bool value);
    void SetViewActive(bool value);

    virtual void OnPreload() { _preloaded = true; }
    virtual void OnLoad(const std::any& args = {});
    virtual void OnUnload();

    void Awake() override;
    void OnCanvasGroupChanged() override;

protected:
    virtual void CommitVisible();
    virtual void CommitViewActive();
    // Runs action after frames frames (0 or less: at once).
    void WaitForFramesDo(int frames = 1, std::function<void()> action = {});
    // Runs action after seconds of scaled game time.
    void WaitForSecondsDo(float seconds = 1.0f, std::function<void()> action = {});
    // Loaded, counted and committed: the first step of every OnLoad.
    void LoadBase();

    bool _preloaded = false;
    bool _interactable = true;
    bool _enabled = true;
    bool _visible = true;
    bool _viewActiveSelf = true;

private:
    void CommitCanvasGroup();

    kx::Ref<UIManager> _ownerManager;
    std::string _viewName;
    std::string _templateName;
    int _loadCount = 0;
    kx::Ref<kx::RectTransform> _rectTransform;
    kx::Ref<kx::CanvasGroup> _canvasGroup;
    kx::Ref<kx::Canvas> _canvas;
    bool m_GroupsAllowInteraction = true;
};

}  // namespace Orvanta::UI
