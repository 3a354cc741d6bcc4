// The request client's value records: the error every caller sees, the response envelope in its
// success and failure forms, and the record through which a body's operation type is read.
#pragma once

#include <string>

#include "platform/json.h"

namespace KXCommon {

class Service {
public:
    // {opType}: every request body is read through it to learn its operation type.
    struct PostDataByOpType {
        std::string opType;
        KX_JSON_FRIEND_RECORD(PostDataByOpType, opType)
    };

    struct ServiceError {
        enum class Type : int {
            None = 0,
            UnknownResponse = -100,
            PostDataError = -101,
            ConnectionError = -102,
            ProtocolError = -103,
            DataProcessingError = -104,
            DataParseError = -105,
            TriggerLock = -106,
            DataDestruction = -107,
            ServerUncaughtException = -108,
        };

        int code = 0;
        std::string message;
        std::string resultStr;
        int param = 0;
        std::string sign;

        ServiceError() = default;
        ServiceError(int code_, std::string message_, std::string resultStr_, int param_, std::string sign_);
        ServiceError(Type code_, std::string message_);

        // -106, -104, -103, -102 and -100.
        bool IsNetError() const;
        bool IsServerUncaughtException() const;
    };

    // The failure form of the envelope's `result`: STATE "fail" (any case) marks a failure.
    struct ErrorResult {
        std::string STATE;
        int code = 0;
        std::string Error;
        int param = 0;
        std::string sign;
        KX_JSON_FRIEND_RECORD(ErrorResult, STATE, code, Error, param, sign)
    };

    struct ResponseError {
        ErrorResult result;
        std::string response;
        std::string desc;
        KX_JSON_FRIEND_RECORD(ResponseError, result, response, desc)
    };

    template <class T>
    struct Response {
        T result{};
        std::string response;
        std::string desc;
        KX_JSON_FRIEND_RECORD(Response, result, response, desc)
    };
};

using ServiceError = Service::ServiceError;

}  // namespace KXCommon
