// Version texts from the backend and stored records: any pair compares, and in both orders alike.
#include "boot/version_compare_util.h"
#include "fuzz/fuzz_input.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Skarnel::VersionOrder;
    // One input carries both texts, parted at a line feed.
    auto [a, b] = kx::fuzz::SplitAtLineFeed(kx::fuzz::Text(data, size));
    VersionOrder ab = Skarnel::VersionCompareUtil::CompareVersion(a, b);
    VersionOrder ba = Skarnel::VersionCompareUtil::CompareVersion(b, a);
    // NotComparable has no opposite and must come back in both orders. Otherwise the numeric
    // values must cancel out: 1 needs -1, and 0 needs 0.
    bool mirrored = ab == VersionOrder::NotComparable ? ba == VersionOrder::NotComparable
                                                      : static_cast<int>(ab) == -static_cast<int>(ba);
    kx::fuzz::Require(mirrored, "comparing b with a gives the mirror of comparing a with b");
    return 0;
}
