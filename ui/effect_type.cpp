/*
 * Names an effect type by using its number as an index into a table, which must therefore keep the
 * enumeration's order.
 */
#include "ui/effect_type.h"

#include <array>

namespace Orvanta::UI {

std::string_view EffectTypeName(EffectType type) {
    static constexpr std::array<std::string_view, kEffectTypeCount> kNames = {
        "none", "fadein", "fadeout", "zoomout", "zoomin", "zoomoutfadeout", "zoominfadein",
        "fromright", "fromleft", "fromtop", "frombottom",
        "fromrightfadein", "fromleftfadein", "fromtopfadein", "frombottomfadein",
        "toright", "toleft", "totop", "tobottom",
        "torightfadeout", "toleftfadeout", "totopfadeout", "tobottomfadeout",
    };
    // A negative number becomes a huge size_t, so one comparison turns away -1 as well as 23.
    const auto i = static_cast<size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

}  // namespace Orvanta::UI
