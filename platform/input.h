// Input snapshot taken at the start of each frame: keys that went down this frame, keys held,
// touch count. Tests queue input on the engine before stepping.
#pragma once

#include <set>

namespace kx {

enum class KeyCode { None, Escape, Return, Space, Backspace, Tab, F1 };

class Input {
public:
    // Queues a key press for the next frame (down that frame, up the frame after).
    void PressKey(KeyCode key) { m_pending.insert(key); }
    void SetTouchCount(int count) { m_touchCount = count; }

    void TakeSnapshot() {
        m_down = std::move(m_pending);
        m_pending.clear();
    }

    static bool GetKeyDown(KeyCode key);
    static int touchCount();

    bool KeyDown(KeyCode key) const { return m_down.count(key) != 0; }
    int touches() const { return m_touchCount; }

private:
    std::set<KeyCode> m_pending;
    std::set<KeyCode> m_down;
    int m_touchCount = 0;
};

}  // namespace kx
