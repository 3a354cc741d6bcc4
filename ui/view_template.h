// How the game code declares its views: a named object template, its kind, and whether its views
// are preloaded, cached for reuse and how they sort among the open popups.
#pragma once

#include <string>
#include <vector>

#include "platform/ref.h"
#include "platform/ui/rect_transform.h"
#include "ui/view_type.h"

namespace Orvanta::UI {

enum class LayerName { Screen = 1, Popup = 2 };

struct ViewTemplate {
    std::string name;
    kx::Ref<kx::RectTransform> value;  // the object template copied to make a view
    ViewType type = ViewType::Screen;
    bool preload = false;
    bool cache = false;
    int sortingOrder = 0;
};

struct ViewTemplateList {
    std::vector<ViewTemplate> m_ViewTemplates;

    std::vector<ViewTemplate>& ViewTemplates() { return m_ViewTemplates; }
    const std::vector<ViewTemplate>& ViewTemplates() const { return m_ViewTemplates; }
    void SetViewTemplates(std::vector<ViewTemplate> list) { m_ViewTemplates = std::move(list); }
};

}  // namespace Orvanta::UI
