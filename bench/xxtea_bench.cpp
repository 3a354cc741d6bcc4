// Decrypt throughput of the code-asset cipher against a plain rendering of the published
// algorithm, with memcpy of the same size as the ceiling.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "boot/xxtea.h"

namespace {

constexpr uint32_t kDelta = 0x9e3779b9;

// Straightforward reference: byte-wise packing, the published decrypt loop, byte-wise unpacking.
std::vector<uint8_t> ReferenceDecrypt(const std::vector<uint8_t>& data, const std::vector<uint8_t>& key) {
    uint32_t k[4] = {};
    for (size_t i = 0; i < key.size() && i < 16; ++i) k[i / 4] |= uint32_t(key[i]) << (8 * (i % 4));
    const size_t n = data.size() / 4;
    std::vector<uint32_t> v(n, 0);
    for (size_t i = 0; i < data.size(); ++i) v[i / 4] |= uint32_t(data[i]) << (8 * (i % 4));
    if (n > 1) {
        unsigned rounds = 6 + 52 / unsigned(n);
        uint32_t sum = rounds * kDelta, y = v[0], z;
        size_t p;
        do {
            unsigned e = (sum >> 2) & 3;
            for (p = n - 1; p > 0; p--) {
                z = v[p - 1];
                y = v[p] -= ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
            }
            z = v[n - 1];
            y = v[0] -= ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
            sum -= kDelta;
        } while (--rounds);
    }
    const size_t m = v.back();
    std::vector<uint8_t> out(m);
    for (size_t i = 0; i < m; ++i) out[i] = uint8_t(v[i / 4] >> (8 * (i % 4)));
    return out;
}

struct Input {
    std::vector<uint8_t> key;
    std::vector<uint8_t> cipher;
    size_t plainSize;
};

Input MakeInput(size_t size) {
    std::vector<uint8_t> plain(size);
    for (size_t i = 0; i < size; ++i) plain[i] = uint8_t(i * 131 + (i >> 9));
    std::vector<uint8_t> key = {'b', 'e', 'n', 'c', 'h', '-', 'k', 'e', 'y', '-', '1', '6', 'b', 'y', 't', 'e'};
    return {key, Security::XXTEA::Encrypt(plain, key), size};
}

void BM_XXTEADecrypt(benchmark::State& state) {
    const Input in = MakeInput(size_t(state.range(0)));
    for (auto _ : state) {
        auto plain = Security::XXTEA::Decrypt(in.cipher, in.key);
        benchmark::DoNotOptimize(plain->data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.plainSize));
}

void BM_ReferenceDecrypt(benchmark::State& state) {
    const Input in = MakeInput(size_t(state.range(0)));
    for (auto _ : state) {
        auto plain = ReferenceDecrypt(in.cipher, in.key);
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.plainSize));
}

void BM_Memcpy(benchmark::State& state) {
    const size_t size = size_t(state.range(0));
    std::vector<uint8_t> src(size, 7), dst(size);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), size);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}

}  // namespace

BENCHMARK(BM_XXTEADecrypt)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDecrypt)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
