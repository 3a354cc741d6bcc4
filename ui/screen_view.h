// A full-screen view on the manager's screen layer; one is current at a time.
#pragma once

#include "ui/ui_view.h"

namespace Orvanta::UI {

class ScreenView : public UIView {
public:
    // Loads, then plays the manager's enter-screen sound when the view asks for it.
    void OnLoad(const std::any& args = {}) override;
};

}  // namespace Orvanta::UI
