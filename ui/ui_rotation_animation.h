// Spins a transform about its z axis on scaled time, once or in a loop with an optional pause
// between turns. A target destroyed while turning stops the component quietly.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/transform.h"

namespace Orvanta::UI {

class UIRotationAnimation : public kx::Component {
public:
    enum class Orientation { CCW = 0, CW = 1 };  // CW turns towards negative angles

    kx::Ref<kx::Transform> m_Target;  // none: the component's own transform at start
    Orientation m_Orientation = Orientation::CW;
    float m_Speed = 5;  // degrees per 1/60 second
    bool m_Loop = false;
    float m_LoopInterval = 0;  // pause between turns when looping; 0 or less: none
    bool m_RotateOnStart = false;

    bool rotating = false;
    kx::Vector3 currAngle;

    void StartRotate() { rotating = true; }
    void StopRotate(bool reset);

    void Start() override;
    void Update() override;

private:
    void Apply();
    kx::Routine Restart();

    kx::RoutineHandle m_restart;
};

}  // namespace Orvanta::UI
