#include "ui/ui_rotation_animation.h"

#include "platform/clock.h"

namespace Orvanta::UI {

void UIRotationAnimation::Start() {
    if (!m_Target) m_Target = kx::RefTo(transform());
    currAngle = m_Target->localEulerAngles;
    if (m_RotateOnStart) rotating = true;
}

void UIRotationAnimation::StopRotate(bool reset) {
    rotating = false;
    if (m_restart) StopCoroutine(m_restart);
    m_restart = {};
    if (!reset) return;
    currAngle.z = 0;
    Apply();
}

void UIRotationAnimation::Update() {
    if (!rotating) return;
    if (!m_Target) {
        StopRotate(false);
        return;
    }
    const float step = m_Speed * static_cast<float>(kx::Time::deltaTime()) * 60;
    currAngle.z += m_Orientation == Orientation::CCW ? step : -step;
    if (currAngle.z >= 360 || currAngle.z <= -360) {
        currAngle.z = 0;
        if (!m_Loop) {
            rotating = false;
        } else if (m_LoopInterval > 0) {
            rotating = false;
            m_restart = StartCoroutine(Restart());
        }
    }
    Apply();
}

void UIRotationAnimation::Apply() {
    if (auto* target = m_Target.get()) target->localEulerAngles = currAngle;
}

kx::Routine UIRotationAnimation::Restart() {
    co_await kx::Seconds{m_LoopInterval};
    m_restart = {};
    currAngle.z = 0;
    Apply();
    rotating = true;
}

}  // namespace Orvanta::UI
