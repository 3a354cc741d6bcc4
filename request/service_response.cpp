#include "request/service_response.h"

#include <cstdint>

#include "platform/ascii_case.h"

namespace KXCommon {
namespace {

// A field of the envelope's `result`, when present with the expected type.
template <class V>
V EnvelopeField(const kx::Json::Value& result, const char* key) {
    auto it = result.find(key);
    if (it == result.end()) return V{};
    if constexpr (std::is_same_v<V, std::string>) {
        return it->is_string() ? it->template get<std::string>() : std::string();
    } else {
        if (!it->is_number_integer()) return V{};
        auto v = it->template get<long long>();
        return v < INT32_MIN || v > INT32_MAX ? V{} : static_cast<V>(v);
    }
}

}  // namespace

kx::Json::Value ServiceResponse::ParseEnvelope(const std::string& text) {
    kx::Json::Value answer = kx::Json::Parse(text);
    if (!answer.is_object())
        throw kx::JsonError(std::string("answer is not a JSON object but ") + answer.type_name());
    return answer;
}

std::optional<ServiceError> ServiceResponse::EnvelopeError(const kx::Json::Value& answer, const std::string& text) {
    auto it = answer.find("result");
    if (it == answer.end() || !it->is_object()) return std::nullopt;
    Service::ErrorResult result;
    result.STATE = EnvelopeField<std::string>(*it, "STATE");
    result.code = EnvelopeField<int>(*it, "code");
    result.Error = EnvelopeField<std::string>(*it, "Error");
    result.param = EnvelopeField<int>(*it, "param");
    result.sign = EnvelopeField<std::string>(*it, "sign");
    if (!result.STATE.empty() && kx::EqualsIgnoreCase(result.STATE, "fail"))
        return ServiceError(result.code >= 100 ? result.code : -1, result.STATE, text, result.param, result.sign);
    if (result.Error.empty()) return std::nullopt;
    bool uncaught = kx::ToLowerAscii(result.Error).find("dispatchtype") != std::string::npos;
    return ServiceError(uncaught ? static_cast<int>(ServiceError::Type::ServerUncaughtException)
                                 : static_cast<int>(ServiceError::Type::PostDataError),
                        result.Error, "", 0, "");
}

}  // namespace KXCommon
