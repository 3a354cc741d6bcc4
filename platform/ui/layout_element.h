// What the layout groups read from their children and who arranges whom: the layout element
// interface (minimum, preferred and flexible sizes with a priority; -1 means not set), the
// ignorer, the controller, the values a component sets by hand, and the LayoutElement component.
#pragma once

#include "platform/component.h"

namespace kx {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// Arranges rectangles in the layout pass: widths first, then heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Controllers of their own rectangle (size fitters) run before the others on an object.
    virtual bool controlsSelf() const { return false; }
};

// The layout values a component sets by hand (-1: not set), for LayoutElement and for the
// components that are their own layout element. Each write of a different value marks the
// layout for a rebuild.
class LayoutElementValues : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    float minWidth() const override { return m_MinWidth; }
    float preferredWidth() const override { return m_PreferredWidth; }
    float flexibleWidth() const override { return m_FlexibleWidth; }
    float minHeight() const override { return m_MinHeight; }
    float preferredHeight() const override { return m_PreferredHeight; }
    float flexibleHeight() const override { return m_FlexibleHeight; }
    int layoutPriority() const override { return m_LayoutPriority; }
    bool ignoreLayout() const override { return m_IgnoreLayout; }

    void SetMinWidth(float v) { Set(m_MinWidth, v); }
    void SetPreferredWidth(float v) { Set(m_PreferredWidth, v); }
    void SetFlexibleWidth(float v) { Set(m_FlexibleWidth, v); }
    void SetMinHeight(float v) { Set(m_MinHeight, v); }
    void SetPreferredHeight(float v) { Set(m_PreferredHeight, v); }
    void SetFlexibleHeight(float v) { Set(m_FlexibleHeight, v); }
    void SetLayoutPriority(int v) { Set(m_LayoutPriority, v); }
    void SetIgnoreLayout(bool v) { Set(m_IgnoreLayout, v); }

    float m_MinWidth = -1, m_MinHeight = -1, m_PreferredWidth = -1, m_PreferredHeight = -1;
    float m_FlexibleWidth = -1, m_FlexibleHeight = -1;
    int m_LayoutPriority = 1;
    bool m_IgnoreLayout = false;

protected:
    // Marks the rectangle for a layout rebuild when the component is active and enabled.
    void SetDirty();

private:
    template <class T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
};

class LayoutElement : public LayoutElementValues {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
};

// Reads the effective layout values of a rectangle: per property, the enabled element with the
// highest priority that sets it (>= 0) wins, the larger value among equals; 0 when none does.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);  // at least the minimum
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace kx
