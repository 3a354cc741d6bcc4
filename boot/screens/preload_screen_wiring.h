// The preload screens' services as the boot flow provides them: preload texts, the player's
// record, the request client, the backend and verification addresses and the legal pages.
#pragma once

#include <memory>

#include "boot/screens/preload_screen_services.h"

namespace Skarnel::UI {

// IPreloadRequests over KXCommon::ServiceRequest: results arrive as JSON text on the game thread.
std::shared_ptr<IPreloadRequests> MakeServiceRequestClient();

// Services filled with the boot flow's defaults; the start-up component sets them on the manager.
PreloadScreenServices DefaultPreloadScreenServices();

}  // namespace Skarnel::UI
