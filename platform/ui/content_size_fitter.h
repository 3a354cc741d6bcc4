// Sizes its own rectangle to the minimum or preferred size of the layout elements on its
// object (a layout group's totals, a LayoutElement's values), per axis, in the layout pass.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui/layout_element.h"

namespace kx {

class RectTransform;

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode : int { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode v);
    FitMode verticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode v);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // For the layout pass.
    void MarkDirtyFlag() { m_dirty = true; }
    void Arranged() { m_dirty = false; }

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;

private:
    void Fit(int axis);
    void SetDirty();
    bool m_dirty = true;
};

}  // namespace kx
