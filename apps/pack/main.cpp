// kx-pack: builds content for the runtime (encrypted and signed code, single-file XXTEA).
#include <iostream>

#include "apps/pack/pack_command.h"

int main(int argc, char** argv) {
    return kx::pack::RunPack(kx::pack::Args(argv + 1, argv + argc), std::cout, std::cerr);
}
