// The clip-animation player of the headless engine: named clips with their lengths, played by
// name on scaled time in the tween phase. A clip counts from the frame it is played in and stops
// (disabled, time back to 0) in the first frame whose clock has passed its length. Sample applies
// the enabled states' times now; samples are journaled for tests.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"

namespace kx {

struct AnimationClipInfo {
    std::string name;
    double length = 0;
};

struct AnimationState {
    std::string name;
    double length = 0;
    double time = 0;
    bool enabled = false;
};

class Animation : public Component {
public:
    std::vector<AnimationClipInfo> clips;  // a template configures them; states follow at Awake

    // Adds a clip (or sets the length of the one with that name).
    void AddClip(std::string name, double length);
    // Plays the named clip from time 0 and stops every other; false when there is no such clip.
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip states in player order; null for an unknown name.
    const std::vector<AnimationState>& states() const { return m_states; }
    AnimationState* GetState(std::string_view name);
    // Applies the enabled states' current times at once.
    void Sample();
    // (name, time) of the enabled states at each Sample, oldest first.
    const std::vector<std::vector<std::pair<std::string, double>>>& samples() const { return m_samples; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tick();

    std::vector<AnimationState> m_states;
    std::vector<double> m_clockAt;  // scaled time each state last advanced to
    std::vector<std::vector<std::pair<std::string, double>>> m_samples;
    int m_system = 0;
};

}  // namespace kx
