// Trimming ASCII white space off the ends of protocol and file texts. Each caller may name the
// characters it treats as space; the default is the six of isspace in the "C" locale.
#pragma once

#include <string_view>

namespace kx {

std::string_view TrimAscii(std::string_view text, std::string_view spaces = " \t\n\v\f\r");
std::string_view TrimAsciiStart(std::string_view text, std::string_view spaces = " \t\n\v\f\r");
std::string_view TrimAsciiEnd(std::string_view text, std::string_view spaces = " \t\n\v\f\r");

}  // namespace kx
