// One open window or widget of the UI manager: its view, its overlay (the top modal window's
// only) and where its opening or closing stands.
#pragma once

#include <string>

#include "platform/ref.h"
#include "ui/modal_overlay.h"
#include "ui/ui_view.h"

namespace Orvanta::UI {

struct PopupViewGroup {
    std::string key;  // the view's name
    bool isModal = false;
    bool isClosing = false;
    bool isOpening = false;
    kx::Ref<ModalOverlay> overlay;
    kx::Ref<UIView> view;
    std::string openEffectTag;
    std::string closeEffectTag;
    int sortingOrder = 0;
    bool sortingOrderSet = false;  // given to the view's sorter item by SortPopupViews
};

}  // namespace Orvanta::UI
