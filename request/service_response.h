// Reading a backend answer: the envelope first (a failure it reports becomes a ServiceError),
// then its "result" as the record T (T = std::string keeps the whole text).
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>

#include "platform/json.h"
#include "request/service.h"

namespace KXCommon {

class ServiceResponse {
public:
    template <class T>
    struct Parsed {
        bool isError = false;
        T result{};
        ServiceError error;
    };

    template <class T>
    static Parsed<T> Parse(const std::string& text);

    // The answer as a JSON object; throws kx::JsonError otherwise.
    static kx::Json::Value ParseEnvelope(const std::string& text);
    // The failure an envelope carries, if any.
    static std::optional<ServiceError> EnvelopeError(const kx::Json::Value& answer, const std::string& text);
};

template <class T>
ServiceResponse::Parsed<T> ServiceResponse::Parse(const std::string& text) {
    Parsed<T> out;
    try {
        kx::Json::Value answer = ParseEnvelope(text);
        if (auto failure = EnvelopeError(answer, text)) {
            out.isError = true;
            out.error = std::move(*failure);
            return out;
        }
        if constexpr (std::is_same_v<T, std::string>) {
            out.result = text;
        } else {
            auto it = answer.find("result");
            if (it != answer.end() && !it->is_null()) out.result = kx::Json::FromValue<T>(*it);
        }
    } catch (const std::exception& e) {
        out.isError = true;
        out.result = T{};
        out.error = ServiceError(ServiceError::Type::UnknownResponse, e.what());
    }
    return out;
}

}  // namespace KXCommon
