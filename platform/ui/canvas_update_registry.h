// Graphics waiting for their rebuild: each dirty graphic is rebuilt once, in the canvas update
// of the frame (after the late update), whatever how often it was marked. A graphic freed while
// queued takes itself out of the queue.
#pragma once

#include <cstddef>

namespace kx {

class Graphic;

struct CanvasUpdateRegistry {
    // Queues graphic and returns its place in the queue (kept by the graphic for Unregister).
    static size_t RegisterForRebuild(Graphic& graphic);
    // Takes graphic, queued at place, out of every queue of a live registry.
    static void Unregister(const Graphic& graphic, size_t place);
    // Rebuilds every queued graphic that still lives.
    static void PerformUpdate();
};

}  // namespace kx
