// Base of the views a list view shows its items with: binds to one ListItem at a time,
// carries the layout values the item panel's group reads, forwards pointer input, and is
// released into the list's pool and retrieved again instead of being destroyed.
#pragma once

#include "platform/component.h"
#include "ui/list_item.h"

namespace Orvanta::UI {

class UIListItemViewBase : public kx::Component {
public:
    bool isReleased() const { return m_isReleased; }
    const ListItemPtr& Data() const { return m_data; }

protected:
    friend class UIListView;
    bool m_isReleased = false;
    ListItemPtr m_data;
};

}  // namespace Orvanta::UI
