#include "boot/rmt_app_info.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/log.h"

namespace Skarnel {
namespace {

RmtAppInfoSub Record(const char* id, int clientTag, int contentTag) {
    RmtAppInfoSub r;
    r.id = id;
    r.c_latest_tag = static_cast<RmtConfigTag>(clientTag);
    r.hot_res_tag = static_cast<RmtConfigTag>(contentTag);
    r.c_latest_ver = std::string(id) + "-ver";
    r.c_latest_dl_addr = std::string(id) + "-link";
    r.c_latest_force_upd = true;
    r.c_latest_alert = 1;
    r.hot_res_ver = std::string(id) + "-res";
    r.hot_res_min_ver = std::string(id) + "-min";
    r.hot_res_addr = std::string(id) + "-addr";
    return r;
}

RmtAppInfo Info(RmtAppInfoSub main, std::vector<RmtAppInfoSub> alternatives) {
    RmtAppInfo info;
    static_cast<RmtAppInfoBase&>(info) = main;
    info.other_pri_cfgs = std::move(alternatives);
    return info;
}

// Which record serves the client part and the content part ("" = none).
std::pair<std::string, std::string> Chosen(const RmtAppInfo& info, bool test) {
    auto strip = [](std::string s, const char* suffix) { return s.empty() ? s : s.substr(0, s.size() - std::strlen(suffix)); };
    std::string client = strip(info.GetLatestClientVer(test), "-ver");
    std::string content = strip(info.GetHotResVer(test), "-res");
    EXPECT_EQ(info.GetLatestClientDlAddr(test), client.empty() ? "" : client + "-link");
    EXPECT_EQ(info.GetLatestClientForceUpd(test), !client.empty());
    EXPECT_EQ(info.GetLatestClientUpdAlert(test), !client.empty());
    EXPECT_EQ(info.GetHotResMinVer(test), content.empty() ? "" : content + "-min");
    EXPECT_EQ(info.GetHotResAddr(test), content.empty() ? "" : content + "-addr");
    return {client, content};
}

TEST(RmtAppInfo, AudienceSelection) {
    struct Case {
        const char* name;
        RmtAppInfo info;
        bool test;
        std::pair<std::string, std::string> want;
    } cases[] = {
        {"release main record, ordinary user", Info(Record("main", 1, 1), {Record("alt", 2, 2)}), false, {"main", "main"}},
        {"release main record, test user", Info(Record("main", 1, 1), {Record("a1", 1, 1), Record("a2", 2, 2), Record("a3", 2, 2)}),
         true, {"a2", "a2"}},
        {"release only, no test alternative", Info(Record("main", 1, 1), {Record("a1", 1, 1)}), true, {"", ""}},
        {"no alternatives", Info(Record("main", 2, 2), {}), false, {"", ""}},
        {"tag 3 serves both", Info(Record("main", 3, 3), {}), true, {"main", "main"}},
        {"tag 3 serves both (ordinary)", Info(Record("main", 3, 3), {}), false, {"main", "main"}},
        {"tag 0 serves nobody", Info(Record("main", 0, 0), {Record("a1", 3, 3)}), false, {"a1", "a1"}},
        {"parts chosen separately", Info(Record("main", 1, 2), {Record("a1", 2, 1), Record("a2", 1, 1)}), true, {"a1", "main"}},
        {"parts from two alternatives", Info(Record("main", 0, 0), {Record("a1", 1, 2), Record("a2", 2, 1)}), true, {"a2", "a1"}},
        {"parts from two alternatives (ordinary)", Info(Record("main", 0, 0), {Record("a1", 1, 2), Record("a2", 2, 1)}), false,
         {"a1", "a2"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Chosen(c.info, c.test), c.want);
    }
}

TEST(RmtAppInfo, AlertNeedsAPositiveLevel) {
    auto info = Info(Record("main", 1, 1), {});
    info.c_latest_alert = 0;
    EXPECT_FALSE(info.GetLatestClientUpdAlert(false));
    info.c_latest_alert = -2;
    EXPECT_FALSE(info.GetLatestClientUpdAlert(false));
    info.c_latest_alert = 3;
    EXPECT_TRUE(info.GetLatestClientUpdAlert(false));
}

TEST(RmtAppInfo, ReadsTheBackendRecord) {
    auto info = kx::Json::FromJson<RmtAppInfo>(R"({
        "id": "m", "c_latest_tag": 1, "c_latest_dl_addr": "https://store.example.test/app", "c_latest_force_upd": true,
        "c_latest_ver": "1.3.0", "c_latest_alert": 2, "hot_res_tag": 3, "hot_res_ver": "5", "hot_res_min_ver": "4",
        "hot_res_addr": "https://cdn.example.test", "audit_svr_addr": "a", "ta_app_id": "t", "ta_svr_addr": "s",
        "other_cfg": "{}", "unknown": 1,
        "other_pri_cfgs": [{"id": "alt", "c_latest_tag": 2, "c_latest_ver": "9.9"}]
    })");
    EXPECT_EQ(info.ToString(), "id=m c_latest_tag=Release hot_res_tag=Release, Test");
    EXPECT_EQ(info.GetLatestClientVer(false), "1.3.0");
    EXPECT_EQ(info.GetLatestClientVer(true), "9.9");
    EXPECT_EQ(info.GetHotResVer(true), "5");
    EXPECT_EQ(info.Ta_app_id(), "t");
    EXPECT_EQ(info.Other_cfg(), "{}");
    ASSERT_EQ(info.other_pri_cfgs.size(), 1u);
    EXPECT_EQ(info.other_pri_cfgs[0].ToString(), "id=alt c_latest_tag=Test hot_res_tag=0");

    auto again = kx::Json::FromJson<RmtAppInfo>(kx::Json::ToJson(info));
    EXPECT_EQ(kx::Json::ToJson(again), kx::Json::ToJson(info));
}

TEST(RmtAppInfo, WronglyTypedFieldsKeepDefaultsAndAreLogged) {
    kx::LogCapture log;
    auto info = kx::Json::FromJson<RmtAppInfo>(R"({
        "id": 5, "c_latest_tag": "1", "c_latest_force_upd": "yes", "c_latest_ver": "1.3.0", "c_latest_alert": 1.5,
        "hot_res_tag": 1, "hot_res_ver": null, "hot_res_addr": "https://cdn.example.test",
        "other_pri_cfgs": [7, {"id": "alt", "c_latest_tag": 1, "c_latest_ver": "2.0", "hot_res_tag": []}]
    })");
    EXPECT_EQ(info.id, "");
    EXPECT_EQ(info.c_latest_tag, RmtConfigTag{});
    EXPECT_FALSE(info.c_latest_force_upd);
    EXPECT_EQ(info.c_latest_alert, 0);
    EXPECT_EQ(info.c_latest_ver, "1.3.0");
    EXPECT_EQ(info.GetHotResAddr(false), "https://cdn.example.test");
    EXPECT_EQ(info.GetLatestClientVer(false), "2.0");  // main record's client tag unreadable: the alternative serves
    ASSERT_EQ(info.other_pri_cfgs.size(), 1u);
    for (const char* field : {"'id'", "'c_latest_tag'", "'c_latest_force_upd'", "'c_latest_alert'", "'other_pri_cfgs[0]'",
                              "'hot_res_tag'"})
        EXPECT_TRUE(log.Contains(kx::LogLevel::Warning, field)) << field;

    EXPECT_TRUE(kx::Json::FromJson<RmtAppInfo>(R"({"other_pri_cfgs": "none"})").other_pri_cfgs.empty());
    EXPECT_THROW(kx::Json::FromJson<RmtAppInfo>("[1]"), kx::JsonError);
}

}  // namespace
}  // namespace Skarnel
