// Registers the framework's component types and their configured m_ fields with the type
// registry under their dotted names ("Orvanta.UI.UIManager", "Orvanta.UI.ScreenView", ...), so
// view, overlay, loading-bar and toast templates are data. Enumerations are stored by number.
// Safe to call more than once.
#pragma once

namespace Orvanta::UI {

void RegisterUITypes();

}  // namespace Orvanta::UI
