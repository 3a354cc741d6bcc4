/*
 * Advances named clips by the scaled time that has passed since each was last stamped. m_states
 * and m_clockAt run in parallel, so an entry added to one needs its partner in the other at the
 * same index. OnEnable registers Tick as a frame system and OnDisable removes it, while Play and
 * Tick move the stamps forward.
 */
#include "platform/animation.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/engine.h"

namespace kx {

void Animation::Awake() {
    for (const auto& c : clips) AddClip(c.name, c.length);
}

void Animation::AddClip(std::string name, double length) {
    // A known name changes only its length; its time, enabled flag and place in the order stay.
    if (auto* s = GetState(name)) {
        s->length = length;
        return;
    }
    m_states.push_back({std::move(name), length, 0, false});
    m_clockAt.push_back(Time::time());
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    if (!GetState(name)) return false;
    const double now = Time::time();
    for (size_t i = 0; i < m_states.size(); ++i) {
        auto& s = m_states[i];
        s.enabled = s.name == name;
        s.time = 0;
        // Stamped now, so that time before this call is not counted by the next Tick.
        m_clockAt[i] = now;
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : m_states) s.enabled = false, s.time = 0;
}

bool Animation::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view name) const {
    return std::any_of(m_states.begin(), m_states.end(), [name](const AnimationState& s) { return s.enabled && s.name == name; });
}

void Animation::Sample() {
    std::vector<std::pair<std::string, double>> frame;
    for (const auto& s : m_states)
        if (s.enabled) frame.emplace_back(s.name, s.time);
    m_samples.push_back(std::move(frame));
}

void Animation::OnEnable() {
    // A nonzero m_system means the tick is already registered; a second one is not added.
    if (m_system || !Engine::HasCurrent()) return;
    // A weak handle: a player freed without its disable hook leaves a tick that does nothing.
    m_system = Engine::Current().AddFrameSystem(FramePhase::Tweens, [self = RefTo(*this)] {
        if (auto* player = self.get()) player->Tick();
    });
    // Without new stamps, the first Tick would add all the time spent disabled.
    for (auto& at : m_clockAt) at = Time::time();
}

void Animation::OnDisable() {
    if (!m_system || !Engine::HasCurrent()) return;
    Engine::Current().RemoveFrameSystem(m_system);
    m_system = 0;
}

void Animation::Tick() {
    const double now = Time::time();
    for (size_t i = 0; i < m_states.size(); ++i) {
        auto& s = m_states[i];
        if (s.enabled) {
            s.time += now - m_clockAt[i];
            // kTimeEpsilon lets a sum of frame steps that lands a hair below the length still end
            // the clip in that frame.
            if (s.time + kTimeEpsilon >= s.length) s.enabled = false, s.time = 0;
        }
        // Disabled states are stamped too, so one enabled directly through GetState does not catch
        // up on its idle time.
        m_clockAt[i] = now;
    }
}

}  // namespace kx
