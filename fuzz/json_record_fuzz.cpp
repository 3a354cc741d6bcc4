// JSON records: parse any text into a record of every field kind, then write it and read it again.
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/json.h"

namespace kx::fuzz {

struct Inner {
    std::string name;
    std::vector<float> weights;
};
KX_JSON_RECORD(Inner, name, weights)

struct Record {
    int count = 0;
    std::int64_t id = 0;
    unsigned flags = 0;
    std::uint8_t level = 0;
    float ratio = 0;
    double amount = 0;
    bool on = false;
    std::string text;
    std::vector<int> numbers;
    std::map<std::string, double> table;
    std::vector<Inner> inners;
    Json::Value extra;
};
KX_JSON_RECORD(Record, count, id, flags, level, ratio, amount, on, text, numbers, table, inners, extra)

}  // namespace kx::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace kx;
    Json::Value value;
    try {
        value = Json::Parse(fuzz::Text(data, size));
    } catch (const JsonError&) {
        return 0;
    }
    fuzz::Record record;
    try {
        record = Json::FromValue<fuzz::Record>(value);
    } catch (const JsonError&) {
        return 0;
    }
    std::string written;
    try {
        written = Json::ToJson(record);
    } catch (const JsonError&) {
        return 0;  // text that is not UTF-8 cannot be written
    }
    fuzz::Require(Json::ToJson(Json::FromJson<fuzz::Record>(written)) == written, "a written record reads back the same");
    return 0;
}
