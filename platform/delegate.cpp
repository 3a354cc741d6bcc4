/*
 * Hands out identity serials from 1 up, atomically, so concurrent callers get different ones.
 */
#include "platform/delegate.h"

#include <atomic>

namespace kx::detail {

const char kCallableTarget = 0;

uint64_t NextDelegateSerial() {
    static std::atomic<uint64_t> serial{0};
    return ++serial;
}

}  // namespace kx::detail
