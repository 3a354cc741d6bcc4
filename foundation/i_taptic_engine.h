// The haptic feedback kinds and the interface each platform's implementation offers.
#pragma once

namespace KXCommon {

enum class NotificationFeedback { Success = 0, Warning = 1, Failure = 2 };
enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };

class ITapticEngine {
public:
    virtual ~ITapticEngine() = default;
    virtual void Notification(NotificationFeedback feedback) = 0;
    virtual void Impact(ImpactFeedback feedback) = 0;
    virtual void Selection() = 0;
};

// Does nothing: the editor has no vibrator.
class EditorTapticEngine final : public ITapticEngine {
public:
    void Notification(NotificationFeedback) override {}
    void Impact(ImpactFeedback) override {}
    void Selection() override {}
    bool IsSupport() const { return false; }
};

}  // namespace KXCommon
