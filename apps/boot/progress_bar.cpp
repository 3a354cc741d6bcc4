/*
 * Formats download progress as a bar of '#' and '.' cells followed by the percentage and the sizes
 * in units of 1048576 bytes.
 */
#include "apps/boot/progress_bar.h"

#include <algorithm>

#include <cstdio>

namespace kx::bootapp {

std::string RenderProgressBar(uint64_t downloaded, uint64_t total, int width) {
    width = std::max(width, 1);
    double ratio = total == 0 ? 0.0 : std::clamp(double(downloaded) / double(total), 0.0, 1.0);
    // Rounds down: at 99.9% of 30 cells, 29.97 gives 29, so the last cell fills only at 100%.
    int filled = static_cast<int>(ratio * width);
    std::string bar = "[" + std::string(filled, '#') + std::string(width - filled, '.') + "]";
    char tail[64];
    std::snprintf(tail, sizeof tail, " %5.1f%%  %.1f/%.1f MB", ratio * 100, downloaded / 1048576.0, total / 1048576.0);
    return bar + tail;
}

}  // namespace kx::bootapp
