/*
 * Turns catalog JSON into checked records and those records into a lookup table from key to
 * locations. Text first passes through a streaming reader that enforces the shape of the JSON;
 * CatalogData::Parse then checks values and cross-references, and ResourceLocator relies on those
 * references when it links assets to their bundles. The locator's map holds views into its own key
 * list, so that list must not reallocate or change once filled. The runtime settings take a
 * simpler path through the generic JSON record reader.
 */
#include "platform/catalog/catalog_data.h"

#include <limits>
#include <set>
#include <unordered_set>

#include "platform/errors.h"

namespace kx {
namespace {

bool IsLowerHex(std::string_view text, size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

template <class T>
T ReadRecord(std::string_view text, const char* what) {
    // Callers of Parse are promised FormatError, so the JSON layer's own exception is translated
    // here, with what naming the document at fault.
    try {
        return Json::FromJson<T>(text);
    } catch (const JsonError& e) {
        throw FormatError(std::string(what) + ": " + e.what());
    }
}

}  // namespace

bool IsMd5Hex(std::string_view text) { return IsLowerHex(text, 32); }

bool IsBareFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The range 0x21 to 0x7e leaves out the space and control characters. Bytes above 0x7f fail as
    // well, whether char is signed (negative, so below 0x21) or unsigned (above 0x7e).
    for (char c : name)
        if (c == '/' || c == '\\' || c < 0x21 || c > 0x7e) return false;
    return true;
}

CatalogSettings CatalogSettings::Parse(std::string_view text) {
    auto s = ReadRecord<CatalogSettings>(text, "catalog settings");
    for (const auto& loc : s.catalogLocations)
        if (loc.keys.empty() || loc.internalId.empty())
            throw FormatError("catalog settings: a location without keys or internal id");
    return s;
}

std::string CatalogSettings::InternalIdOf(std::string_view key) const {
    for (const auto& loc : catalogLocations)
        if (!loc.keys.empty() && loc.keys.front() == key) return loc.internalId;
    return {};
}

namespace {

// Reads a catalog straight from its text with a SAX handler: no document is built; every field
// lands in its record as it is read.
class CatalogReader {
public:
    using json = nlohmann::json;
    // Keeps a reference, so out must outlive the reader. After a failed parse out may hold some of
    // the records and should be discarded.
    explicit CatalogReader(CatalogData& out) : m_out(out) {}
    const std::string& error() const { return m_error; }

    bool null() { return Scalar(Value::Null); }
    bool boolean(bool) { return Scalar(Value::Other); }
    bool number_integer(json::number_integer_t v) { return Integer(v); }
    bool number_unsigned(json::number_unsigned_t v) {
        // Sizes are kept as signed 64-bit numbers. A value above 9223372036854775807 would turn
        // negative in the cast, so it is passed on as a non-integer and is refused where a size is
        // expected.
        return v > uint64_t(std::numeric_limits<std::int64_t>::max()) ? Scalar(Value::Other) : Integer(std::int64_t(v));
    }
    bool number_float(json::number_float_t, const json::string_t&) { return Scalar(Value::Other); }
    bool binary(json::binary_t&) { return Scalar(Value::Other); }
    bool string(json::string_t& text);
    bool key(json::string_t& name);
    bool start_object(size_t) { return Open(true); }
    bool start_array(size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        return Fail(std::string("catalog: ") + e.what());
    }

private:
    // The kind of container being read. Start lies below the top-level object, and the plural
    // contexts are arrays whose elements are read in the matching singular context, or as strings
    // for Dependencies.
    enum class Ctx { Start, Top, Assets, Asset, Dependencies, Bundles, Bundle };
    enum class Field { Unknown, Name, Assets, Bundles, Key, Kind, BundleRef, Dependencies, Location, Size, Sha256 };
    enum class Value { Null, String, Integer, Other };

    // Gives each field its own bit in m_seen and m_top. Key, Kind and BundleRef, for example, are
    // enumerators 4, 5 and 6, so an asset with all three has 16 + 32 + 64 = 112 set.
    static unsigned Bit(Field f) { return 1u << unsigned(f); }
    static const char* NameOf(Field f);
    // Returning false makes the parser stop, so handlers can end with "return Fail(...)". The
    // first message is kept because it is the closest to the cause.
    bool Fail(std::string message) {
        if (m_error.empty()) m_error = std::move(message);
        return false;
    }
    bool Mistyped(Field f);
    bool Scalar(Value v);
    bool Integer(std::int64_t v);
    bool Open(bool object);
    bool Close();

    CatalogData& m_out;
    std::string m_error;
    // Has one entry per open container that is being read, above the permanent Start entry.
    // Containers inside a skipped value are counted in m_skip and never pushed.
    std::vector<Ctx> m_stack{Ctx::Start};
    // The field named by the latest key. It stays set while that field's array is open and is
    // cleared when a container closes.
    Field m_field = Field::Unknown;
    int m_skip = 0;        // depth inside a value no field takes
    unsigned m_seen = 0;   // fields of the open asset or bundle met so far
    unsigned m_top = 0;    // fields of the catalog met so far
    CatalogAssetData m_asset;
    CatalogBundleData m_bundle;
};

const char* CatalogReader::NameOf(Field f) {
    switch (f) {
        case Field::Name: return "name";
        case Field::Assets: return "assets";
        case Field::Bundles: return "bundles";
        case Field::Key: return "key";
        case Field::Kind: return "kind";
        case Field::BundleRef: return "bundle";
        case Field::Dependencies: return "dependencies";
        case Field::Location: return "location";
        case Field::Size: return "size";
        case Field::Sha256: return "sha256";
        case Field::Unknown: break;
    }
    return "?";
}

// A value of the wrong type for the field being read.
bool CatalogReader::Mistyped(Field f) {
    switch (f) {
        case Field::Assets:
        case Field::Bundles:
        case Field::Dependencies: return Fail(std::string("catalog: field '") + NameOf(f) + "' must be an array");
        case Field::Size: return Fail("catalog: bundle size must be an integer");
        default: return Fail(std::string("catalog: field '") + NameOf(f) + "' must be a string");
    }
}

bool CatalogReader::string(json::string_t& text) {
    // Inside a skipped value nothing may be stored, even if the field names there look familiar.
    if (m_skip) return true;
    switch (m_stack.back()) {
        case Ctx::Top:
            if (m_field == Field::Name) {
                m_out.name = std::move(text);
                m_top |= Bit(Field::Name);
                return true;
            }
            return m_field == Field::Unknown ? true : Mistyped(m_field);
        case Ctx::Asset:
            // Marked before the type is known, which is harmless: a mistyped value ends the parse,
            // and the bit of Unknown is never tested.
            m_seen |= Bit(m_field);
            switch (m_field) {
                case Field::Key: m_asset.key = std::move(text); return true;
                case Field::Kind: m_asset.kind = std::move(text); return true;
                case Field::BundleRef: m_asset.bundle = std::move(text); return true;
                case Field::Unknown: return true;
                default: return Mistyped(m_field);
            }
        case Ctx::Dependencies: m_asset.dependencies.push_back(std::move(text)); return true;
        case Ctx::Bundle:
            m_seen |= Bit(m_field);
            switch (m_field) {
                case Field::Name: m_bundle.name = std::move(text); return true;
                case Field::Location: m_bundle.location = std::move(text); return true;
                case Field::Sha256: m_bundle.sha256 = std::move(text); return true;
                case Field::Unknown: return true;
                default: return Mistyped(m_field);
            }
        // Start, Assets and Bundles take no bare strings, so Scalar supplies the error for them.
        default: return Scalar(Value::String);
    }
}

bool CatalogReader::Integer(std::int64_t v) {
    // The only place where an integer is accepted as a known field. The sign is not judged here;
    // CatalogData::Parse refuses negative sizes.
    if (!m_skip && m_stack.back() == Ctx::Bundle && m_field == Field::Size) {
        m_bundle.size = v;
        m_seen |= Bit(Field::Size);
        return true;
    }
    return Scalar(Value::Integer);
}

// A value other than a string where no field takes it as it is.
bool CatalogReader::Scalar(Value v) {
    if (m_skip) return true;
    switch (m_stack.back()) {
        case Ctx::Start: return Fail("catalog: not a JSON object");
        case Ctx::Assets: return Fail("catalog: an asset is not an object");
        case Ctx::Bundles: return Fail("catalog: a bundle is not an object");
        case Ctx::Dependencies: return Fail("catalog: asset \"" + m_asset.key + "\" has a dependency that is not a string");
        case Ctx::Top:
            if (m_field == Field::Unknown) return true;
            // Returns without setting the bit in m_top, so Close later reports the list as
            // missing, not as mistyped.
            if (v == Value::Null && m_field != Field::Name) return true;  // a null list counts as missing
            return Mistyped(m_field);
        case Ctx::Asset:
            // Dependencies are optional, so null leaves the list empty, just as leaving the field
            // out does.
            if (m_field == Field::Unknown || (v == Value::Null && m_field == Field::Dependencies)) return true;
            return Mistyped(m_field);
        case Ctx::Bundle: return m_field == Field::Unknown ? true : Mistyped(m_field);
    }
    return true;
}

bool CatalogReader::key(json::string_t& name) {
    if (m_skip) return true;
    const Ctx ctx = m_stack.back();
    // Cleared first so that an unrecognised key leaves Unknown behind, which makes its value
    // ignored whatever its type.
    m_field = Field::Unknown;
    if (ctx == Ctx::Top) {
        if (name == "name") m_field = Field::Name;
        else if (name == "assets") m_field = Field::Assets;
        else if (name == "bundles") m_field = Field::Bundles;
    } else if (ctx == Ctx::Asset) {
        if (name == "key") m_field = Field::Key;
        else if (name == "kind") m_field = Field::Kind;
        else if (name == "bundle") m_field = Field::BundleRef;
        else if (name == "dependencies") m_field = Field::Dependencies;
    } else if (ctx == Ctx::Bundle) {
        if (name == "name") m_field = Field::Name;
        else if (name == "location") m_field = Field::Location;
        else if (name == "size") m_field = Field::Size;
        else if (name == "sha256") m_field = Field::Sha256;
    }
    return true;
}

bool CatalogReader::Open(bool object) {
    // Once skipping, only depth matters. For {"a":[1,{"b":null}]} under an unknown key m_skip goes
    // 1, 2, 3 and back to 0, and normal reading resumes at the next key.
    if (m_skip) {
        ++m_skip;
        return true;
    }
    const Ctx ctx = m_stack.back();
    switch (ctx) {
        case Ctx::Start:
            if (!object) return Fail("catalog: not a JSON object");
            m_stack.push_back(Ctx::Top);
            return true;
        case Ctx::Assets:
        case Ctx::Bundles:
            if (!object) return Fail(ctx == Ctx::Assets ? "catalog: an asset is not an object" : "catalog: a bundle is not an object");
            m_stack.push_back(ctx == Ctx::Assets ? Ctx::Asset : Ctx::Bundle);
            m_field = Field::Unknown;
            // The bits belong to one record. Without this reset, fields met in the previous asset
            // or bundle would hide ones missing from the next.
            m_seen = 0;
            return true;
        case Ctx::Dependencies: return Scalar(Value::Other);
        case Ctx::Top:
        case Ctx::Asset:
        case Ctx::Bundle: break;
    }
    if (m_field == Field::Unknown) {
        m_skip = 1;
        return true;
    }
    // An array is right only for the three list fields, and an object is right for none, since the
    // objects this reader knows are array elements or the top level.
    const bool list = m_field == Field::Assets || m_field == Field::Bundles || m_field == Field::Dependencies;
    if (object || !list) return Mistyped(m_field);
    if (m_field == Field::Assets) m_stack.push_back(Ctx::Assets);
    else if (m_field == Field::Bundles) m_stack.push_back(Ctx::Bundles);
    else m_stack.push_back(Ctx::Dependencies);
    // Done only at the top level because the list of dependencies, opened inside an asset, is not
    // required.
    if (ctx == Ctx::Top) m_top |= Bit(m_field);
    return true;
}

bool CatalogReader::Close() {
    if (m_skip) {
        --m_skip;
        return true;
    }
    const Ctx ctx = m_stack.back();
    // Popped before the checks, so the parent context is current again when its next key or
    // element arrives.
    m_stack.pop_back();
    switch (ctx) {
        case Ctx::Asset: {
            // Required fields can be checked only here, since JSON may give them in any order. A
            // missing one gets the same message as one of the wrong type.
            for (Field f : {Field::Key, Field::Kind, Field::BundleRef})
                if (!(m_seen & Bit(f))) return Mistyped(f);
            m_out.assets.push_back(std::move(m_asset));
            // A moved-from record has unspecified contents, and leftover dependencies would be
            // added to the next asset's, so it is replaced by an empty one.
            m_asset = {};
            break;
        }
        case Ctx::Bundle: {
            for (Field f : {Field::Name, Field::Location, Field::Size, Field::Sha256})
                if (!(m_seen & Bit(f))) return Mistyped(f);
            m_out.bundles.push_back(std::move(m_bundle));
            m_bundle = {};
            break;
        }
        case Ctx::Top:
            if (!(m_top & Bit(Field::Name))) return Mistyped(Field::Name);
            for (Field f : {Field::Assets, Field::Bundles})
                if (!(m_top & Bit(f))) return Fail(std::string("catalog: field '") + NameOf(f) + "' is missing");
            break;
        default: break;
    }
    m_field = Field::Unknown;
    return true;
}

CatalogData ReadCatalog(std::string_view text) {
    CatalogData c;
    CatalogReader reader(c);
    // The text is read in strict mode, where anything but whitespace after the top-level object is
    // a parse error. The reader's own message is preferred; the general one covers a failure that
    // left none.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader) || !reader.error().empty())
        throw FormatError(reader.error().empty() ? std::string("catalog: unreadable") : reader.error());
    return c;
}

}  // namespace

CatalogData CatalogData::Parse(std::string_view text) {
    auto c = ReadCatalog(text);
    // Holds views of the names in c.bundles, which must therefore stay unchanged while the set is
    // in use.
    std::unordered_set<std::string_view> bundles;
    bundles.reserve(c.bundles.size());
    for (const auto& b : c.bundles) {
        if (!IsBareFileName(b.name) || !b.name.ends_with(".bundle"))
            throw FormatError("catalog: bad bundle name \"" + b.name + "\"");
        if (!bundles.insert(b.name).second) throw FormatError("catalog: bundle \"" + b.name + "\" listed twice");
        if (b.location.empty()) throw FormatError("catalog: bundle \"" + b.name + "\" has no location");
        if (b.size < 0) throw FormatError("catalog: bundle \"" + b.name + "\" has a negative size");
        if (!IsLowerHex(b.sha256, 64)) throw FormatError("catalog: bundle \"" + b.name + "\" has a bad SHA-256");
    }
    // Runs after the bundle loop because the references need the complete set of names, wherever
    // the "bundles" field stood in the text.
    for (const auto& a : c.assets) {
        if (a.key.empty()) throw FormatError("catalog: an asset without a key");
        // Called only for its exception; the kind stays text here and is converted by the locator.
        ParseAssetKind(a.kind);
        if (!bundles.count(a.bundle)) throw FormatError("catalog: asset \"" + a.key + "\" names unknown bundle \"" + a.bundle + "\"");
        for (const auto& d : a.dependencies)
            if (!bundles.count(d)) throw FormatError("catalog: asset \"" + a.key + "\" depends on unknown bundle \"" + d + "\"");
    }
    return c;
}

// Copies the catalog and hands the copy to the consuming constructor, so the caller's data stays
// intact.
ResourceLocator::ResourceLocator(std::string locatorId, const CatalogData& data,
                                 const std::function<std::string(std::string_view)>& resolve)
    : ResourceLocator(std::move(locatorId), CatalogData(data), resolve) {}

ResourceLocator::ResourceLocator(std::string locatorId, CatalogData&& data,
                                 const std::function<std::string(std::string_view)>& resolve)
    : m_id(std::move(locatorId)) {
    std::unordered_map<std::string_view, std::shared_ptr<ResourceLocation>> bundles;
    bundles.reserve(data.bundles.size());
    // An asset or bundle adds at most one key, so this capacity is never exceeded. A reallocation
    // would move the strings, and short ones usually keep their characters inside the object,
    // which would leave the map's views dangling.
    m_keys.reserve(data.assets.size() + data.bundles.size());  // the map's keys point into these
    m_map.reserve(data.assets.size() + data.bundles.size());
    auto add = [this](const std::string& key, LocationPtr loc) {
        auto it = m_map.find(std::string_view(key));
        if (it == m_map.end()) {
            // The map entry must view the stored copy, not the parameter, which refers to a string
            // outside the locator.
            m_keys.push_back(key);
            it = m_map.emplace(std::string_view(m_keys.back()), std::vector<LocationPtr>{}).first;
        }
        it->second.push_back(std::move(loc));
    };
    for (auto& b : data.bundles) {
        auto loc = std::make_shared<ResourceLocation>();
        // Copied, not moved, because the last loop still needs b.name.
        loc->primaryKey = b.name;
        loc->internalId = resolve(b.location);
        loc->kind = AssetKind::Bytes;
        loc->isBundle = true;
        loc->size = b.size;
        loc->sha256 = std::move(b.sha256);
        // The view points into the location that the same entry keeps alive.
        bundles[loc->primaryKey] = loc;
    }
    for (auto& a : data.assets) {
        auto loc = std::make_shared<ResourceLocation>();
        loc->kind = ParseAssetKind(a.kind);
        loc->dependencies.reserve(1 + a.dependencies.size());
        // at() throws std::out_of_range for an unknown name. Data that came through
        // CatalogData::Parse cannot cause this.
        loc->dependencies.push_back(bundles.at(a.bundle));
        for (const auto& d : a.dependencies)
            if (d != a.bundle) loc->dependencies.push_back(bundles.at(d));
        // Must come before the next line, which empties a.key.
        loc->internalId = a.key;
        loc->primaryKey = std::move(a.key);
        const std::string& key = loc->primaryKey;
        // key refers into the location itself. Moving the pointer is fine because the location
        // lives on in the argument until its key has been copied.
        add(key, std::move(loc));
    }
    // Added last, so Keys() lists assets before bundles, and an asset whose key equals a bundle's
    // name comes first in their shared list.
    for (const auto& b : data.bundles) add(b.name, bundles.at(b.name));
}

const std::vector<LocationPtr>& ResourceLocator::Locate(std::string_view key) const {
    // Shared by all failed lookups, so the returned reference stays valid without storing anything
    // for unknown keys.
    static const std::vector<LocationPtr> none;
    auto it = m_map.find(key);
    return it == m_map.end() ? none : it->second;
}

}  // namespace kx

namespace kx {

std::string SwapSuffix(std::string_view path, std::string_view from, std::string_view to) {
    if (!path.ends_with(from)) return std::string(path);
    // The ends_with test above guarantees that the subtraction cannot wrap. "/a.hash/x.hash" with
    // ".hash" keeps 14 - 5 = 9 characters, "/a.hash/x", so an earlier match in the path is
    // untouched.
    return std::string(path.substr(0, path.size() - from.size())) + std::string(to);
}

}  // namespace kx
