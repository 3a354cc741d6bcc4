#include "boot/preload_const.h"

#include <chrono>

namespace Skarnel {

std::int64_t PreloadConst::SecondsSinceBegin(std::int64_t utcMilliseconds) { return utcMilliseconds / 1000; }

std::int64_t PreloadConst::UtcTimestamp() {
    using namespace std::chrono;
    return SecondsSinceBegin(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

std::int64_t PreloadConst::GetUtcTimestampForHttpRequest() {
    std::int64_t seconds = UtcTimestamp();
    return seconds + ++requestSn;
}

}  // namespace Skarnel
