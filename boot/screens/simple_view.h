// The base of every preload screen: opened and closed by SimpleUIManager, which hands it its
// arguments and tells it when it is loaded and unloaded.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"

namespace Skarnel::UI {

class ISimpleView {
public:
    virtual ~ISimpleView() = default;
    virtual void OnLoad() = 0;
    virtual void Unload() = 0;
    virtual kx::GameObject& gameObject() const = 0;
};

struct NullViewArgs {};

template <class TArgs>
class SimpleView : public kx::Component, public ISimpleView {
public:
    using Args = TArgs;
    TArgs viewArgs{};

    void OnLoad() override {}
    void Unload() override {}
    kx::GameObject& gameObject() const override { return kx::Component::gameObject(); }
};

}  // namespace Skarnel::UI
