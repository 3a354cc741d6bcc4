// The kind of view a template makes; stored by number in templates.
#pragma once

namespace Orvanta::UI {

enum class ViewType { Screen = 0, Window = 1, Widget = 2, SubView = 3, None = 4 };

}  // namespace Orvanta::UI
