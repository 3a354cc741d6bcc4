#include "request/service_requester.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine.h"
#include "request/testing/test_client.h"

namespace KXCommon {
namespace {

// A finished transfer read from a local file (or a missing one: a connection error).
kx::WebRequest Finished(const std::string& path, const std::string& downloadTo = "") {
    auto r = kx::WebRequest::Get(path);
    if (!downloadTo.empty()) r.SetDownloadFile(downloadTo);
    r.Send();
    for (int i = 0; i < 5000 && !r.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return r;
}

TEST(ServiceRequester, ReportsNetworkErrorsAndSlowAnswers) {
    kx::Engine engine;
    testing::ResetClient();
    auto dir = std::filesystem::temp_directory_path() / ("kx_requester_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ok.json") << R"({"result":"fine"})";
    std::vector<std::tuple<float, int, std::string, std::string>> reports;
    ServiceRequest::trackResponseTimeAction = [&](float t, int kind, const std::string& op, const std::string& msg) {
        reports.emplace_back(t, kind, op, msg);
    };
    enum Outcome { Success, NetworkError, Unprocessable, Unknown };
    struct Case { Outcome outcome; float ms; bool report; int kind; } cases[] = {
        {Success, 2999, true, 0},       {Success, 3000, true, 1},      {Unknown, 3500, true, 1},
        {Unknown, 10, true, 0},         {NetworkError, 10, true, -1},  {NetworkError, 9000, true, -1},
        {Unprocessable, 10, true, -1},  {NetworkError, 10, false, 0},  {Success, 5000, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.outcome) + " " + std::to_string(c.ms));
        reports.clear();
        ServiceRequester<std::string> r;
        r.encrypted = false;
        r.postOpType = "OP";
        r.requiredExceptionReport = c.report;
        if (c.outcome == Unknown) {
            r.HandleRequestFailure("broken");
        } else if (c.outcome == Unprocessable) {
            auto web = Finished((dir / "ok.json").string(), (dir / "missing dir" / "out").string());
            r.HandleRequestResponse(web);
            EXPECT_EQ(r.error().code, static_cast<int>(ServiceError::Type::DataProcessingError));
        } else {
            auto web = Finished((dir / (c.outcome == Success ? "ok.json" : "absent.json")).string());
            r.HandleRequestResponse(web);
            EXPECT_EQ(r.error().code, c.outcome == Success ? 0 : static_cast<int>(ServiceError::Type::ConnectionError));
        }
        EXPECT_TRUE(r.responded);
        EXPECT_EQ(r.isError(), c.outcome != Success);
        r.responseTime = c.ms;
        r.TrackResponseTime();
        if (c.kind == 0) {
            EXPECT_TRUE(reports.empty());
            continue;
        }
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(std::get<0>(reports[0]), c.ms);
        EXPECT_EQ(std::get<1>(reports[0]), c.kind);
        EXPECT_EQ(std::get<2>(reports[0]), "OP");
        EXPECT_EQ(std::get<3>(reports[0]), c.kind == -1 ? r.error().message : "");
    }
    testing::ResetClient();
    std::filesystem::remove_all(dir);
}

TEST(ServiceRequester, DisposeResetsEverything) {
    kx::Engine engine;
    ServiceRequester<std::string> r;
    r.HandleRequestFailure("x");
    r.onSuccess = [](int, const std::string&) {};
    r.Dispose();
    EXPECT_EQ(r.sendId, -1);
    EXPECT_FALSE(r.responded || r.sending || r.isError() || r.onSuccess || r.onError);
    EXPECT_EQ(r.error().code, 0);
    EXPECT_EQ(r.postOpType, std::optional<std::string>(""));
}

}  // namespace
}  // namespace KXCommon
