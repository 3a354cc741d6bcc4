#include "apps/devserver/command_line.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace kx::devserver {
namespace {

TEST(CommandLine, ReadsEveryFlagInBothForms) {
    CommandLine line = CommandLine::Parse({"--port", "8080", "--scenario=s.json", "--content", "dir", "--settings",
                                           "keys.json", "--record=out.jsonl", "--run-seconds", "2.5", "--ts-window=60"});
    EXPECT_EQ(line.port, 8080);
    EXPECT_EQ(line.scenario, "s.json");
    EXPECT_EQ(line.content, "dir");
    EXPECT_EQ(line.settings, "keys.json");
    EXPECT_EQ(line.record, "out.jsonl");
    ASSERT_TRUE(line.runSeconds);
    EXPECT_DOUBLE_EQ(*line.runSeconds, 2.5);
    EXPECT_EQ(line.tsWindowSeconds, 60);
    EXPECT_EQ(CommandLine::Parse({}).tsWindowSeconds, 300);
    EXPECT_FALSE(line.help);
    EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
    EXPECT_EQ(CommandLine::Parse({}).port, 0);
}

TEST(CommandLine, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* fragment;
    } cases[] = {
        {{"--port", "70000"}, "--port"}, {{"--port", "12ab"}, "--port"},   {{"--port"}, "missing value"},
        {{"--run-seconds", "0"}, "--run-seconds"}, {{"--run-seconds=x"}, "--run-seconds"},
        {{"--ts-window", "-1"}, "--ts-window"},
        {{"--verbose"}, "unknown argument"}, {{"extra"}, "unknown argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << "no error";
        } catch (const InvalidArgumentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.fragment), std::string::npos) << error.what();
        }
    }
}

TEST(CommandLine, HelpDocumentsFlagsAndScenarioKeys) {
    std::string usage = CommandLine::Usage();
    for (const char* word : {"--port", "--scenario", "--content", "--settings", "--record", "--run-seconds",
                             "/__stop", "X-Stop-Token", "--ts-window", "\"kind\"", "\"throttle\"", "\"truncate\"", "\"corrupt\"", "\"times\"",
                             "\"notice\"", "\"plain\"", "/plexoFB/winXinPay.do", "/pay.do", "listening on 127.0.0.1:PORT"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace kx::devserver
