// A non-modal popup on the manager's widget list.
#pragma once

#include "ui/ui_view.h"

namespace Orvanta::UI {

class WidgetView : public UIView {};

}  // namespace Orvanta::UI
