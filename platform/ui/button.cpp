#include "platform/ui/button.h"

namespace kx {

void Button::Click() {
    if (!IsInteractable()) return;
    auto keep = shared_from_this();
    onClick.Invoke();
}

}  // namespace kx
