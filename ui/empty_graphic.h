// A maskable graphic that draws nothing: an invisible hit area or a mask's stencil.
#pragma once

#include "platform/ui/maskable_graphic.h"

namespace Orvanta::UI {

class EmptyGraphic : public kx::MaskableGraphic {
protected:
    void OnPopulateMesh(kx::VertexHelper& vh) override { vh.Clear(); }
};

}  // namespace Orvanta::UI
