// Registers the preload screens' component types (and the UI toolkit's) so view templates can
// name them. Safe to call more than once.
#pragma once

namespace Skarnel::UI {

void RegisterScreenTypes();

}  // namespace Skarnel::UI
