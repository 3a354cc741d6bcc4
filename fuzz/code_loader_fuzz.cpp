// The code loader's checks of downloaded modules: any image and metadata blob is checked and
// refused with CodeLoadError, without mapping anything.
#include "fuzz/fuzz_input.h"
#include "platform/code_loader.h"
#include "platform/log.h"
#include "platform/type_registry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kx::CodeLoader loader(kx::TypeRegistry::Instance());
    std::span<const uint8_t> bytes(data, size);
    kx::LoadMetadataError error = kx::LoadMetadataError::Ok;
    kx::MetadataRegistry::Parse(bytes, error);
    try {
        loader.CheckModules({{"Fuzz.Module", bytes}});
    } catch (const kx::CodeLoadError&) {
    }
    return 0;
}
