// Graphics waiting for their rebuild: each dirty graphic is rebuilt once, in the canvas update
// of the frame (after the late update), whatever how often it was marked.
#pragma once

namespace kx {

class Graphic;

struct CanvasUpdateRegistry {
    static void RegisterForRebuild(Graphic& graphic);
    // Rebuilds every queued graphic that still lives.
    static void PerformUpdate();
};

}  // namespace kx
