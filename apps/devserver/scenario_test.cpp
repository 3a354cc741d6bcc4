/*
 * Feeds JSON scenarios to Scenario::Parse and checks which key a rejected file is blamed on, what
 * text, status and encoding the parsed answers have, and in what order ScenarioPlayer hands out
 * answers and faults. The parsing tests look straight into the answers map, which holds a list of
 * answers for each opType. The player tests hand the parsed scenario to a player, which counts
 * calls, so each expected status depends on the calls made before it and the steps cannot be
 * reordered.
 */
#include "apps/devserver/scenario.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace kx::devserver {
namespace {

TEST(Scenario, RejectsBadFilesNamingTheKey) {
    // The fragment only has to occur somewhere in the error message. It is mostly the path of the
    // bad value, with an index when the answers form a list, as in "backend.A[0].status".
    struct Case {
        const char* json;
        const char* fragment;
    } cases[] = {
        {"not json", "not valid JSON"},
        {"[]", "expected a JSON object"},
        {R"({"backend": {"A": {"kind": "maybe"}}})", "backend.A.kind"},
        {R"({"backend": {"A": {"kind": "success", "reslt": 1}}})", "unknown key \"reslt\""},
        {R"({"backend": {"A": []}})", "at least one answer"},
        {R"({"backend": {"A": [{"status": 99}]}})", "backend.A[0].status"},
        {R"({"backend": {"A": {"delay": -1}}})", "backend.A.delay"},
        {R"({"backend": {"A": {"kind": "fail", "code": "1"}}})", "backend.A.code"},
        {R"({"backend": {"A": {"kind": "drop", "status": 500}}})", "unknown key \"status\""},
        {R"({"contents": {}})", "unknown key \"contents\""},
        {R"({"content": {"prefix": "content"}})", "content.prefix"},
        {R"({"content": {"faults": {"x.bin": {}}}})", "must start with '/'"},
        {R"({"content": {"faults": {"/x": {"throttle": 0}}}})", "throttle"},
        {R"({"content": {"faults": {"/x": {"times": 0}}}})", "times"},
        {R"({"content": {"faults": {"/x": {"truncate": -5}}}})", "truncate"},
        {R"({"notice": {"text": "a", "file": "b"}})", "either"},
        {R"({"plain": {"pay.do": {}}})", "must start with '/'"},
        {R"({"plain": {"/pay.do": [{"kind": "drop", "status": 500}]}})", "plain./pay.do[0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A try block is used because the message has to be inspected. An exception of another
        // type is not caught here and fails the test at that case.
        try {
            Scenario::Parse(c.json);
            ADD_FAILURE() << "no error";
        } catch (const FormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
}

TEST(Scenario, MissingNoticeFileIsAnIoError) {
    // The JSON is well formed, so the error comes from reading the notice file and is an IoError,
    // not the FormatError used for bad content.
    EXPECT_THROW(Scenario::Parse(R"({"notice": {"file": "no-such-notice.csv"}})", "/nonexistent"), IoError);
    EXPECT_THROW(Scenario::Load("/nonexistent/scenario.json"), IoError);
}

TEST(Scenario, EnvelopesCarryTheConfiguredFields) {
    Scenario scenario = Scenario::Parse(R"({"backend": {
        "OK": {"result": {"b": 2, "a": 1}, "desc": "d"},
        "FAIL": {"kind": "fail", "state": "FAIL", "code": 42, "error": "e", "param": 3, "sign": "s"},
        "ERROR_ONLY": {"kind": "fail", "state": "", "error": "dispatchType broken"},
        "TEXT": {"kind": "text", "body": "<html>", "status": 503}
    }})");
    // The members of result keep the order they were written in: b stays before a and is not
    // sorted.
    EXPECT_EQ(scenario.answers.at("OK")[0].Text(), R"({"result":{"b":2,"a":1},"desc":"d"})");
    EXPECT_EQ(scenario.answers.at("FAIL")[0].Text(),
              R"({"result":{"STATE":"FAIL","code":42,"Error":"e","param":3,"sign":"s"}})");
    // An empty state leaves STATE out of the envelope altogether, while the unset code, param and
    // sign still appear as 0, 0 and an empty string.
    EXPECT_EQ(scenario.answers.at("ERROR_ONLY")[0].Text(),
              R"({"result":{"code":0,"Error":"dispatchType broken","param":0,"sign":""}})");
    const Answer& text = scenario.answers.at("TEXT")[0];
    EXPECT_EQ(text.Text(), "<html>");
    EXPECT_EQ(text.status, 503);
}

TEST(Scenario, EncodingFollowsTheRequestUnlessSet) {
    Scenario scenario = Scenario::Parse(R"({"backend": {
        "AUTO": {}, "ON": {"encoded": true}, "OFF": {"encoded": false}, "TEXT": {"kind": "text"}
    }})");
    // Without an "encoded" setting the answer follows the request, and a set value wins over it in
    // both directions. A text answer stays plain even when the request was encrypted.
    struct Case {
        const char* opType;
        bool encryptedRequest;
        bool want;
    } cases[] = {
        {"AUTO", true, true}, {"AUTO", false, false}, {"ON", false, true},
        {"OFF", true, false}, {"TEXT", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.opType) + (c.encryptedRequest ? " encrypted" : " plain"));
        EXPECT_EQ(scenario.answers.at(c.opType)[0].EncodedFor(c.encryptedRequest), c.want);
    }
}

TEST(ScenarioPlayer, SequencesRepeatTheirLastAnswerPerOpType) {
    ScenarioPlayer player(Scenario::Parse(R"({"backend": {
        "A": [{"status": 503}, {"status": 500}, {"status": 200}],
        "*": [{"status": 404}, {"status": 201}]
    }})"));
    // A gives 503, 500, 200 and then repeats 200. B and C both use the "*" list but count
    // separately: C's first call still gets 404 although B has already moved on to 201.
    std::vector<std::pair<std::string, int>> timeline = {
        {"A", 503}, {"B", 404}, {"A", 500}, {"A", 200}, {"A", 200}, {"B", 201}, {"C", 404}, {"B", 201},
    };
    for (const auto& [opType, status] : timeline) {
        auto answer = player.NextAnswer(opType);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, status) << opType;
    }
    // With no answers configured, not even "*", the player returns an empty result.
    EXPECT_FALSE(ScenarioPlayer(Scenario{}).NextAnswer("A"));
}

TEST(ScenarioPlayer, FaultsMatchExactThenLongestPrefixAndCountPerPath) {
    ScenarioPlayer player(Scenario::Parse(R"({"content": {"faults": {
        "/content/*": {"status": 500},
        "/content/bundles/*": {"status": 503, "times": 1},
        "/content/bundles/a.bin": {"status": 404}
    }}})"));
    struct Step {
        const char* path;
        int status;  // 0: no fault
    } steps[] = {
        {"/content/bundles/a.bin", 404}, {"/content/bundles/b.bin", 503}, {"/content/bundles/c.bin", 503},
        {"/content/bundles/b.bin", 0},   {"/content/x.json", 500},        {"/other/x.json", 0},
        {"/content", 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.path);
        auto fault = player.NextFault(step.path);
        EXPECT_EQ(fault ? fault->status : 0, step.status);
    }
}

}  // namespace
}  // namespace kx::devserver
