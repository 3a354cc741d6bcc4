// Downloaded images: any bytes decode into a bounded texture or are refused with a reason.
#include "fuzz/fuzz_input.h"
#include "platform/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::Texture2D texture(1, 1, kx::TextureFormat::RGBA32, false);
    auto decoded = texture.LoadImage({data, size});
    kx::fuzz::Require(decoded || !decoded.error().empty(), "a refusal gives its reason");
    kx::fuzz::Require(!decoded || texture.pixels().size() == size_t(texture.width) * texture.height * 4, "pixels match the size");
    return 0;
}
