// The body codec: encodes request bodies and decodes the answers of encrypted requests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KXCommon {

class IRequestDataCompressor {
public:
    virtual ~IRequestDataCompressor() = default;
    // The text to send in place of the JSON body.
    virtual std::string Compress(const std::optional<std::string>& opType, std::string_view data) = 0;
    // The answer JSON from the received text; throws when the text cannot be decoded.
    virtual std::string Decompress(const std::optional<std::string>& opType, std::string_view data) = 0;
};

}  // namespace KXCommon
