#include "foundation/singleton_slot.h"

#include <mutex>
#include <unordered_map>

#include "platform/component.h"

namespace KXCommon::detail {
namespace {

// Slots are nodes of the map: a reference to one stays valid as others are added.
template <class Slot>
Slot& SlotOf(std::type_index type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, Slot> slots;
    std::lock_guard lock(mutex);
    return slots[type];
}

}  // namespace

std::shared_ptr<void>& SingletonSlot(std::type_index type) { return SlotOf<std::shared_ptr<void>>(type); }

kx::Ref<kx::Component>& SceneSingletonSlot(std::type_index type) { return SlotOf<kx::Ref<kx::Component>>(type); }

}  // namespace KXCommon::detail
