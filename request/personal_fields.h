// Masking of the personal fields ("verifyName", "verifyID", "emailAddr") in request bodies and
// answers before they are logged or recorded: each value, at any depth, becomes "***".
#pragma once

#include <string>
#include <string_view>

namespace KXCommon {

// The text with every personal field's value (a JSON string, or else a bare run up to a comma,
// a closing bracket or a blank) replaced by "***". Works on any text, JSON or not, in one pass.
std::string MaskPersonalFields(std::string_view text);

}  // namespace KXCommon
