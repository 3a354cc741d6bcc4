// Standard Base64 (RFC 4648 alphabet, '=' padding) over bytes carried in std::string.
#pragma once

#include <string>
#include <string_view>

#include "platform/errors.h"

namespace kx::Base64 {

std::string Encode(std::string_view bytes);
// Throws FormatError on a length that is no multiple of 4, a character outside the alphabet
// or misplaced padding.
std::string Decode(std::string_view text);

}  // namespace kx::Base64
