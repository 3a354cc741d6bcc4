/*
 * Converts byte strings to gzip and back by calling zlib in a loop over a growing output string.
 * Both directions hand zlib bounded chunks and keep their own size_t positions, advanced by how
 * far each of zlib's counters dropped. zlib errors become IoError; Compress ends the zlib state by
 * hand, Decompress through a guard object.
 */
#include "platform/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kx::Gzip {
namespace {

constexpr int kGzipWindow = 15 + 16;  // zlib: max window, gzip wrapper

// zlib takes a non-const input pointer but does not write through it, so the const_cast leaves the
// caller's bytes untouched.
Bytef* In(std::string_view s) { return reinterpret_cast<Bytef*>(const_cast<char*>(s.data())); }

// Keeps a length within zlib's uInt; longer buffers are covered over several calls.
uInt Chunk(size_t n) { return static_cast<uInt>(std::min<size_t>(n, UINT_MAX / 2)); }

}  // namespace

std::string Compress(std::string_view bytes) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw IoError("gzip: cannot initialise the compressor");
    std::string out;
    // Sized for the worst case up front, so the doubling inside the loop is only a fallback.
    out.resize(deflateBound(&zs, static_cast<uLong>(std::min<size_t>(bytes.size(), ULONG_MAX))) + 64);
    size_t inPos = 0, outPos = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (outPos == out.size()) out.resize(out.size() * 2);
        // Pointers are set afresh each round, since a resize may have moved the output.
        zs.next_in = In(bytes.substr(inPos));
        zs.avail_in = Chunk(bytes.size() - inPos);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + outPos);
        zs.avail_out = Chunk(out.size() - outPos);
        uInt availIn = zs.avail_in, availOut = zs.avail_out;
        // Z_FINISH may go only with the last input, or the stream would close early. Empty input
        // counts as last at once (0 + 0 == 0) and still gives a valid stream.
        bool lastChunk = inPos + availIn == bytes.size();
        rc = deflate(&zs, lastChunk ? Z_FINISH : Z_NO_FLUSH);
        inPos += availIn - zs.avail_in;
        outPos += availOut - zs.avail_out;
        // Z_BUF_ERROR is not fatal: no progress was possible with these buffers, so the loop goes
        // round again.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            deflateEnd(&zs);
            throw IoError("gzip: compression failed");
        }
    }
    deflateEnd(&zs);
    out.resize(outPos);
    return out;
}

std::string Decompress(std::string_view gz, size_t maxOutput) {
    if (gz.size() < 2 || static_cast<unsigned char>(gz[0]) != 0x1f || static_cast<unsigned char>(gz[1]) != 0x8b)
        throw IoError("gzip: not a gzip stream");
    z_stream zs{};
    if (inflateInit2(&zs, kGzipWindow) != Z_OK) throw IoError("gzip: cannot initialise the decompressor");
    // Releases the inflate state on every way out, including the throws below.
    struct End {
        z_stream* zs;
        ~End() { inflateEnd(zs); }
    } end{&zs};

    // One byte of room above the limit tells "exactly at the limit" from "above it".
    const size_t cap = maxOutput == SIZE_MAX ? maxOutput : maxOutput + 1;
    auto tooLarge = [&] {
        return IoError("gzip: decompressed data exceeds the limit of " + std::to_string(maxOutput) + " bytes");
    };
    std::string out;
    // Guesses four times the input, at least 4096, but never above the cap: 100 bytes with a limit
    // of 1000 start at 1001.
    out.resize(std::min(cap, std::max<size_t>(gz.size() * 4, 4096)));
    size_t inPos = 0, outPos = 0;
    for (;;) {
        // A full buffer at the cap already holds maxOutput + 1 bytes, so the limit is broken.
        if (outPos == out.size()) {
            if (out.size() >= cap) throw tooLarge();
            out.resize(std::min(cap, out.size() * 2));
        }
        zs.next_in = In(gz.substr(inPos));
        zs.avail_in = Chunk(gz.size() - inPos);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + outPos);
        zs.avail_out = Chunk(out.size() - outPos);
        uInt availIn = zs.avail_in, availOut = zs.avail_out;
        int rc = inflate(&zs, Z_NO_FLUSH);
        inPos += availIn - zs.avail_in;
        outPos += availOut - zs.avail_out;
        if (rc == Z_STREAM_END) {
            if (inPos == gz.size()) break;
            std::string_view rest = gz.substr(inPos);
            if (rest.size() < 2 || static_cast<unsigned char>(rest[0]) != 0x1f ||
                static_cast<unsigned char>(rest[1]) != 0x8b)
                throw IoError("gzip: trailing data after the stream");
            // Another member follows. The reset leaves both positions alone, so its output is
            // appended to what is already decoded.
            if (inflateReset(&zs) != Z_OK) throw IoError("gzip: cannot reset the decompressor");
            continue;
        }
        // No progress despite free output space means the input ran out before the stream ended.
        if (rc == Z_BUF_ERROR && zs.avail_out != 0) throw IoError("gzip: truncated stream");
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw IoError(std::string("gzip: broken stream") + (zs.msg ? std::string(": ") + zs.msg : ""));
        if (zs.avail_in == 0 && zs.avail_out != 0 && inPos == gz.size()) throw IoError("gzip: truncated stream");
    }
    // Catches a stream that ends exactly one byte over the limit, which leaves the loop before the
    // check at its top.
    if (outPos > maxOutput) throw tooLarge();
    out.resize(outPos);
    return out;
}

}  // namespace kx::Gzip
