/*
 * Keeps a component's enabled flag and message handlers, and passes enable, disable and routine
 * work to the engine reached through the owning object.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace kx {

// A copy starts detached: owner, flags, routines and instance handlers stay with the original.
Component::Component(const Component& other)
    : SceneEntity(other), std::enable_shared_from_this<Component>(), m_typeInfo(other.m_typeInfo), m_enabled(other.m_enabled) {}

Component::~Component() = default;

Transform& Component::transform() const { return m_gameObject->transform(); }

const std::string& Component::name() const {
    // Static, because the returned reference must outlive the call when there is no owner.
    static const std::string none;
    return m_gameObject ? m_gameObject->name() : none;
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    // Stored before the engine runs, so a hook that reads enabled() sees the new value and a
    // repeated call with it returns at once.
    m_enabled = enabled;
    if (!m_gameObject || IsDestroyed() || !m_awoken) return;
    Engine& engine = *m_gameObject->m_engine;
    // Enabling under an inactive object changes only the flag, while disabling goes to the engine
    // whatever the object's state.
    if (enabled && m_gameObject->activeInHierarchy())
        engine.RunEnable(*this);
    else if (!enabled)
        engine.RunDisable(*this);
}

// Needs an owner: m_gameObject is dereferenced unchecked.
RoutineHandle Component::StartCoroutine(Routine routine) {
    return m_gameObject->m_engine->StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    // A handle that is not in this component's own list is ignored, so it cannot stop another
    // component's routine.
    if (handle && std::find(m_routines.begin(), m_routines.end(), handle.id) != m_routines.end())
        m_gameObject->m_engine->StopRoutine(handle);
}

void Component::StopAllCoroutines() { m_gameObject->m_engine->StopRoutines(*this); }

void Component::RegisterMessage(std::string name, std::function<void(const std::any&)> handler) {
    m_messages.emplace_back(std::move(name), std::move(handler));
}

}  // namespace kx
