// State held the way the runtime never holds it, for the code loader tests: every image that
// compiles this header carries its own copy of the counter. The constant is read-only and may
// be carried by every image.
#pragma once

namespace kx_fixture {

inline int sharedCounter = 0;
inline constexpr char sharedName[] = "fixture";

}  // namespace kx_fixture
