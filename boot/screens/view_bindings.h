// Listener subscriptions a view makes on its controls when it loads, removed together when it
// unloads. Controls that are already destroyed are skipped.
#pragma once

#include <functional>
#include <vector>

#include "platform/event.h"
#include "platform/ref.h"

namespace Skarnel::UI {

class ViewBindings {
public:
    template <class C, class... A, class F>
    void Add(const kx::Ref<C>& owner, kx::Event<A...> C::*event, F&& f) {
        C* c = owner.get();
        if (!c) return;
        int key = (c->*event).AddListener(std::forward<F>(f));
        m_remove.push_back([owner, event, key] {
            if (C* o = owner.get()) (o->*event).RemoveListener(key);
        });
    }
    void Clear() {
        auto all = std::move(m_remove);
        m_remove.clear();
        for (auto& r : all) r();
    }
    size_t size() const { return m_remove.size(); }

private:
    std::vector<std::function<void()>> m_remove;
};

}  // namespace Skarnel::UI
