// Downloaded content catalogs and catalog settings: any text is read or refused with FormatError.
#include "fuzz/fuzz_input.h"
#include "platform/catalog/catalog_data.h"
#include "platform/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = kx::fuzz::Text(data, size);
    try {
        kx::CatalogData::Parse(text);
    } catch (const kx::FormatError&) {
    }
    try {
        kx::CatalogSettings::Parse(text);
    } catch (const kx::FormatError&) {
    }
    return 0;
}
