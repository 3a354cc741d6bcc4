// The request client's answer path: masking for the log, the fallback decoding and the parsing
// of the envelope into a result or an error, for any answer text.
#include "fuzz/fuzz_input.h"
#include "platform/errors.h"
#include "request/personal_fields.h"
#include "request/service_request.h"

namespace KXCommon::fuzz {

struct Profile {
    std::string verifyName;
    int level = 0;
    std::vector<std::string> hosts;
    std::map<std::string, double> scores;
};
KX_JSON_RECORD(Profile, verifyName, level, hosts, scores)

}  // namespace KXCommon::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using KXCommon::ServiceRequest;
    std::string text(kx::fuzz::Text(data, size));
    std::string masked = KXCommon::MaskPersonalFields(text);
    kx::fuzz::Require(KXCommon::MaskPersonalFields(masked) == masked, "masking a masked text changes nothing");
    try {
        std::string decoded = ServiceRequest::DecompressRespText(text);
        kx::fuzz::Require(decoded.size() <= ServiceRequest::kMaxAnswerTextBytes, "decoded answers within the limit");
        ServiceRequest::ParseResponse<KXCommon::fuzz::Profile>(decoded);
    } catch (const std::exception&) {
    }
    ServiceRequest::ParseResponse<KXCommon::fuzz::Profile>(text);
    ServiceRequest::ParseResponse<std::string>(text);
    return 0;
}
