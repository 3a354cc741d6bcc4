#include "request/service.h"

#include <gtest/gtest.h>

namespace KXCommon {
namespace {

TEST(ServiceError, NetworkClassCodes) {
    struct Case { int code; bool net; bool uncaught; } cases[] = {
        {0, false, false},     {-1, false, false},    {-100, true, false}, {-101, false, false},
        {-102, true, false},   {-103, true, false},   {-104, true, false}, {-105, false, false},
        {-106, true, false},   {-107, false, false},  {-108, false, true}, {1001, false, false},
    };
    for (const auto& c : cases) {
        ServiceError e(c.code, "m", "", 0, "");
        EXPECT_EQ(e.IsNetError(), c.net) << c.code;
        EXPECT_EQ(e.IsServerUncaughtException(), c.uncaught) << c.code;
    }
    ServiceError empty;
    EXPECT_EQ(empty.code, 0);
    EXPECT_TRUE(empty.message.empty() && empty.resultStr.empty() && empty.sign.empty());
}

TEST(ServiceEnvelope, WritesTheWireForm) {
    Service::Response<Service::ErrorResult> r;
    r.result.STATE = "fail";
    r.result.code = 1001;
    EXPECT_EQ(kx::Json::ToJson(r),
              R"({"result":{"STATE":"fail","code":1001,"Error":"","param":0,"sign":""},"response":"","desc":""})");
}

}  // namespace
}  // namespace KXCommon
