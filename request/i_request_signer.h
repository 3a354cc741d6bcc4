// Adds the signature headers to a request that is ready to go (body, content type, time-out set).
#pragma once

#include <optional>
#include <string>

#include "platform/web_request.h"

namespace KXCommon {

class IRequestSigner {
public:
    virtual ~IRequestSigner() = default;
    // Sets "ts", "sig", "pn", "ot", "sid", "ver", "os" and "dcid"; opType may be none.
    virtual void Sign(const std::optional<std::string>& opType, kx::WebRequest& request) = 0;
};

}  // namespace KXCommon
