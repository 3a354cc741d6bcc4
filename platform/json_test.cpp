/*
 * Checks the JSON record layer through small records covering the supported field kinds: numbers,
 * flags, text, nested records, arrays and a class template. The tests write records and compare
 * exact text, read partial or wrong input, and compare the error messages. Strict reading stops at
 * the first bad field, while lenient reading logs it and goes on, which is checked through a
 * LogCapture.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace kx::testing_json {

// The defaults are neither empty nor zero, so a kept default can be told from a value that was
// merely zeroed.
struct Inner {
    std::string name = "none";
    int count = 7;
};
KX_JSON_RECORD(Inner, name, count)

struct Outer {
    int id = 0;
    std::string title;
    bool on = true;
    float ratio = 0.5f;
    double big = 0;
    long long stamp = 0;
    Inner inner;
    std::vector<Inner> items;
    std::vector<int> numbers;
};
KX_JSON_RECORD(Outer, id, title, on, ratio, big, stamp, inner, items, numbers)

template <class T>
struct Wrapper {
    T result{};
    std::string desc;
    // Uses the friend form because the functions must be generated for each instantiation of the
    // template.
    KX_JSON_FRIEND_RECORD(Wrapper, result, desc)
};

TEST(Json, WritesFieldsInDeclarationOrder) {
    Outer o;
    o.id = 3;
    o.title = "héllo \"q\"";
    // Widening 0.1f directly would print about 0.10000000149; the writer goes through the shortest
    // decimal, so 0.1 is expected.
    o.ratio = 0.1f;
    o.stamp = 1700000000123LL;
    o.items = {{"a", 1}};
    o.numbers = {1, 2};
    EXPECT_EQ(Json::ToJson(o),
              R"({"id":3,"title":"héllo \"q\"","on":true,"ratio":0.1,"big":0.0,"stamp":1700000000123,)"
              R"("inner":{"name":"none","count":7},"items":[{"name":"a","count":1}],"numbers":[1,2]})");
}

TEST(Json, ReadKeepsDefaultsAndIgnoresUnknownKeys) {
    // A null field keeps its default, while a null array item still takes up a place, as a default
    // Inner.
    auto o = Json::FromJson<Outer>(R"({"title":"t","extra":{"x":[1,2]},"inner":{"count":2},"on":null,
                                       "items":[{"name":"b"},null]})");
    EXPECT_EQ(o.id, 0);
    EXPECT_EQ(o.title, "t");
    EXPECT_TRUE(o.on);
    EXPECT_EQ(o.inner.name, "none");
    EXPECT_EQ(o.inner.count, 2);
    ASSERT_EQ(o.items.size(), 2u);
    EXPECT_EQ(o.items[0].name, "b");
    EXPECT_EQ(o.items[0].count, 7);
    EXPECT_EQ(o.items[1].name, "none");
}

TEST(Json, RoundTripsThroughTemplates) {
    Wrapper<Inner> w{{"x", 5}, "d"};
    auto text = Json::ToJson(w);
    EXPECT_EQ(text, R"({"result":{"name":"x","count":5},"desc":"d"})");
    auto back = Json::FromJson<Wrapper<Inner>>(text);
    EXPECT_EQ(back.result.name, "x");
    EXPECT_EQ(back.result.count, 5);
    // The same template with a plain string: result is then read as a value, not as a record.
    EXPECT_EQ(Json::FromJson<Wrapper<std::string>>(R"({"result":"r"})").result, "r");
}

TEST(Json, FailuresNameTheField) {
    // Paths are built from the inside out: "name" becomes "[1].name" and then "items[1].name".
    // 4294967296 is 2^32, which parses as an integer but exceeds a 32-bit int, while 1e300 arrives
    // as a double and fails the range check. A null field would be skipped, but null as the whole
    // document is an error.
    struct Case { const char* text; const char* fragment; } cases[] = {
        {R"({"id":"3"})", "field 'id': expected an integer, got string"},
        {R"({"id":3.5})", "field 'id'"},
        {R"({"id":1e300})", "field 'id'"},
        {R"({"id":4294967296})", "field 'id': integer 4294967296 out of range"},
        {R"({"on":1})", "field 'on': expected a boolean"},
        {R"({"ratio":1e300})", "field 'ratio'"},
        {R"({"inner":{"count":"x"}})", "field 'inner.count'"},
        {R"({"inner":5})", "field 'inner': expected an object, got number"},
        {R"({"items":[{},{"name":1}]})", "field 'items[1].name': expected a string"},
        {R"({"numbers":[1,"2"]})", "field 'numbers[1]'"},
        {R"({"numbers":{}})", "field 'numbers': expected an array"},
        {"null", "expected an object, got null"},
        {"[1]", "expected an object, got array"},
        {"", "JSON parse error"},
        {"{\"id\":1", "JSON parse error"},
        {"{} trailing", "JSON parse error"},
        {"<html>", "JSON parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Json::FromJson<Outer>(c.text);
            // Reached when reading succeeds. The failure is non-fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

TEST(Json, LenientReadingKeepsAndLogsEachBadFieldAndReadsTheOthers) {
    LogCapture log;
    Outer v;
    // Differs from the default, so the check below shows that the current value is kept rather
    // than reset.
    v.title = "kept";
    Json::ReadLenient(Json::Parse(R"({"id": 3, "title": 5, "on": null, "ratio": 1e300, "stamp": 9,
                                      "inner": {"name": "n", "count": "x"}, "numbers": [1, 2]})"),
                      v, "[Owner]");
    EXPECT_EQ(v.id, 3);
    EXPECT_EQ(v.title, "kept");
    EXPECT_TRUE(v.on);
    // 1e300 is a valid double but larger than any finite float, so the field is left alone.
    EXPECT_EQ(v.ratio, 0.5f);
    EXPECT_EQ(v.stamp, 9);
    EXPECT_EQ(v.inner.name, "none");  // a bad nested field keeps the whole nested record
    EXPECT_EQ(v.numbers, (std::vector<int>{1, 2}));
    // Lines follow the record's declaration order. The null "on" gives no line, and the nested
    // failure appears with its own field path inside the outer one.
    EXPECT_EQ(log.Lines(LogLevel::Warning),
              (std::vector<std::string>{"[Owner] field 'title': expected a string, got number; kept its value",
                                        "[Owner] field 'ratio': number 1e+300 out of range; kept its value",
                                        "[Owner] field 'inner': field 'count': expected an integer, got string; kept its value"}));
    // Leniency covers single fields; input that is not an object still throws.
    EXPECT_THROW(Json::ReadLenient(Json::Parse("[1]"), v, "[Owner]"), JsonError);
}

TEST(Json, WritingInvalidUtf8IsAJsonError) {
    // The bytes 0xff and 0xfe cannot occur in UTF-8. Storing them in the JSON value works; the
    // error comes from dump, and ToJson turns it into a JsonError.
    Inner bad{"\xff\xfe", 1};
    EXPECT_THROW(Json::ToJson(bad), JsonError);
}

}  // namespace kx::testing_json
