// The download progress bar drawn on one terminal line.
#pragma once

#include <cstdint>
#include <string>

namespace kx::bootapp {

// "[#########...........]  45.0%  1.2/2.6 MB" with width cells; total 0 counts as empty.
std::string RenderProgressBar(uint64_t downloaded, uint64_t total, int width = 30);

}  // namespace kx::bootapp
