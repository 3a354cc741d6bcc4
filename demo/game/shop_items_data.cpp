// Writes the demo shop's list data, {"items": [[name, price], ...]}, with the given number of
// items (default 100000), one item per line: demo_shop_items OUT.json [COUNT].
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: demo_shop_items OUT.json [COUNT]\n");
        return 2;
    }
    const long count = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 100000;
    const char* kinds[] = {"Iron", "Silver", "Golden", "Crystal", "Shadow", "Storm", "Ember", "Frost"};
    const char* things[] = {"Sword", "Shield", "Bow", "Helmet", "Boots", "Ring", "Amulet", "Potion", "Scroll", "Lance"};
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "{\"items\": [\n";
    for (long i = 0; i < count; ++i) {
        out << "[\"" << kinds[i % 8] << ' ' << things[(i / 8) % 10] << ' ' << (i + 1) << "\", " << 10 + (i * 37) % 990
            << ']' << (i + 1 < count ? ",\n" : "\n");
    }
    out << "]}\n";
    return out.good() ? 0 : 1;
}
