/*
 * Turns a list of named assets into one byte string and back. Write sorts and checks the entries
 * before it emits a byte, while Read walks the same layout with a cursor that tests the remaining
 * length before it advances, so the two must change together. The kind names are separate from
 * this binary form, which stores the enum's number.
 */
#include "platform/catalog/bundle_file.h"

#include <algorithm>
#include <cstdint>

#include "platform/errors.h"

namespace kx {
namespace {

constexpr std::string_view kMagic = "KXB1";

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

struct Reader {
    std::string_view bytes;
    // Never passes bytes.size(), so the subtractions below cannot wrap. Comparing the remainder
    // with n also avoids the overflow that pos + n could have.
    size_t pos = 0;
    std::uint32_t U32() {
        if (bytes.size() - pos < 4) throw FormatError("bundle truncated");
        std::uint32_t v = 0;
        // Going through unsigned char keeps a byte such as 0xff from being sign-extended into the
        // higher bits of v.
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
        pos += 4;
        return v;
    }
    std::string_view Take(size_t n) {
        if (bytes.size() - pos < n) throw FormatError("bundle truncated");
        auto s = bytes.substr(pos, n);
        pos += n;
        return s;
    }
};

}  // namespace

const char* ToString(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text: return "text";
        case AssetKind::Bytes: return "bytes";
        case AssetKind::Template: return "template";
        case AssetKind::Scene: return "scene";
    }
    return "unknown";
}

AssetKind ParseAssetKind(std::string_view text) {
    // Matching against ToString keeps both directions in step. A new kind must join this list,
    // that switch and the range check in Read.
    for (auto k : {AssetKind::Text, AssetKind::Bytes, AssetKind::Template, AssetKind::Scene})
        if (text == ToString(k)) return k;
    throw FormatError("unknown asset kind \"" + std::string(text) + "\"");
}

std::string BundleFile::Write(std::vector<BundleEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    // After the sort equal names are neighbours, so comparing with the predecessor finds every
    // duplicate.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].name.empty()) throw InvalidArgumentError("bundle asset without a name");
        if (i > 0 && entries[i].name == entries[i - 1].name)
            throw InvalidArgumentError("bundle asset \"" + entries[i].name + "\" given twice");
    }
    std::string out(kMagic);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& e : entries) {
        out.push_back(static_cast<char>(e.kind));
        PutU32(out, static_cast<std::uint32_t>(e.name.size()));
        out += e.name;
        PutU32(out, static_cast<std::uint32_t>(e.data.size()));
        out += e.data;
    }
    return out;
}

std::vector<BundleEntry> BundleFile::Read(std::string_view bytes) {
    Reader r{bytes};
    if (r.Take(kMagic.size()) != kMagic) throw FormatError("not a bundle file");
    std::uint32_t count = r.U32();
    std::vector<BundleEntry> entries;
    // Nothing is reserved from count, so an overstated count ends in a truncation error, not in a
    // huge allocation.
    for (std::uint32_t i = 0; i < count; ++i) {
        BundleEntry e;
        auto kind = static_cast<unsigned char>(r.Take(1)[0]);
        if (kind < 1 || kind > 4) throw FormatError("bundle asset of unknown kind " + std::to_string(kind));
        e.kind = static_cast<AssetKind>(kind);
        e.name = std::string(r.Take(r.U32()));
        e.data = std::string(r.Take(r.U32()));
        entries.push_back(std::move(e));
    }
    if (r.pos != bytes.size()) throw FormatError("bundle has trailing bytes");
    return entries;
}

}  // namespace kx
