/*
 * Builds error records and sorts them by code. The code is kept as a plain int, so it can hold
 * numbers outside the Type enumeration as well.
 */
#include "request/service.h"

namespace KXCommon {

Service::ServiceError::ServiceError(int code_, std::string message_, std::string resultStr_, int param_,
                                    std::string sign_)
    : code(code_), message(std::move(message_)), resultStr(std::move(resultStr_)), param(param_), sign(std::move(sign_)) {}

// For errors that carry just a type and a text; the remaining fields are left empty or zero.
Service::ServiceError::ServiceError(Type code_, std::string message_)
    : ServiceError(static_cast<int>(code_), std::move(message_), "", 0, "") {}

bool Service::ServiceError::IsNetError() const {
    // Casting an unlisted number is well defined because Type has a fixed underlying type; it
    // lands in default. So -102 gives true, while -105 and 7 give false.
    switch (static_cast<Type>(code)) {
        case Type::TriggerLock:
        case Type::DataProcessingError:
        case Type::ProtocolError:
        case Type::ConnectionError:
        case Type::UnknownResponse: return true;
        default: return false;
    }
}

bool Service::ServiceError::IsServerUncaughtException() const {
    return code == static_cast<int>(Type::ServerUncaughtException);
}

}  // namespace KXCommon
