// The boot flow's constants: request addresses, view-template paths, request timestamps and the
// key text of the downloadable code. Hosts and store ids come from the app settings.
#pragma once

#include <cstdint>
#include <string>

namespace Skarnel {

class PreloadConst {
public:
    // Request timestamps handed out in this process.
    static inline std::int64_t requestSn = 0;

    // Whole seconds from 1970-01-01 UTC to the given UTC instant, truncated toward zero.
    static std::int64_t SecondsSinceBegin(std::int64_t utcMilliseconds);
    // Whole seconds since 1970-01-01 UTC now.
    static std::int64_t UtcTimestamp();
    // The seconds now plus a counter that grows by one per call, so two requests built within
    // one second still carry different timestamps.
    static std::int64_t GetUtcTimestampForHttpRequest();
};

}  // namespace Skarnel
