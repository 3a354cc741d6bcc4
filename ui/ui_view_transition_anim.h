// The transition contract of views: PlayTransitionAnim plays the transition of a tag and calls
// back once when it has finished (possibly before it returns). The base component has nothing to
// play and calls back at once: the zero-time transition.
#pragma once

#include <functional>
#include <string>

#include "platform/component.h"

namespace Orvanta::UI {

class IUIViewTransitionAnim {
public:
    virtual ~IUIViewTransitionAnim() = default;
    virtual void PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback = {}) = 0;
};

class UIViewTransitionAnim : public kx::Component, public IUIViewTransitionAnim {
public:
    void PlayTransitionAnim(const std::string& clipTag, std::function<void()> callback = {}) override;
};

}  // namespace Orvanta::UI
