// The client facts that the signer puts into each signature; the boot flow supplies them.
#pragma once

#include <string>

namespace KXCommon {

class IRequestSignParameters {
public:
    virtual ~IRequestSignParameters() = default;
    virtual std::string clientVersion() const = 0;
    virtual int distChannelId() const = 0;
    virtual std::string operatingSystem() const = 0;
    // The session id sent as "sid"; empty before a session exists.
    virtual std::string sessionId() const { return {}; }
};

}  // namespace KXCommon
