// The runtime's few named error types. Boot steps and request callbacks turn them
// into dialogs or ServiceError values at one place.
#pragma once

#include <stdexcept>
#include <string>

namespace kx {

struct KeyNotFoundError : std::runtime_error { using std::runtime_error::runtime_error; };
struct InvalidArgumentError : std::invalid_argument { using std::invalid_argument::invalid_argument; };
struct InvalidCastError : std::runtime_error { using std::runtime_error::runtime_error; };
struct NullReferenceError : std::logic_error { using std::logic_error::logic_error; };
struct FormatError : std::runtime_error { using std::runtime_error::runtime_error; };
struct IndexError : std::out_of_range { using std::out_of_range::out_of_range; };
struct IoError : std::runtime_error { using std::runtime_error::runtime_error; };
struct CryptoError : std::runtime_error { using std::runtime_error::runtime_error; };
struct JsonError : std::runtime_error { using std::runtime_error::runtime_error; };
// An operation that exists in an interface but is not implemented by this implementation.
struct NotImplementedError : std::logic_error { using std::logic_error::logic_error; };

}  // namespace kx
