// The canvas-group change notice, sent down a scene tree: by a canvas group when it changes, and
// by an object when it is re-parented or activated (its groups along the parent chain may differ).
#pragma once

namespace kx {

class GameObject;

// Sends OnCanvasGroupChanged to every component of root and its descendants.
void NotifyCanvasGroupChanged(GameObject& root);

}  // namespace kx
