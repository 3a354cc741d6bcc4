// The backend's application information ("APP_INFO" answer): a main record and alternatives in
// priority order, each tagged per audience separately for its client part (latest version, store
// link, forced flag, alert) and its content part (content version, minimum, server address).
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

namespace Skarnel {

// Bit flags: 3 serves both audiences, 0 none.
enum class RmtConfigTag : int { Release = 1, Test = 2 };

// "Release", "Test", "Release, Test" for 3, the number otherwise.
std::string ToString(RmtConfigTag tag);

class IRmtAppInfo {
public:
    virtual ~IRmtAppInfo() = default;
    virtual const std::string& Id() const = 0;
    virtual RmtConfigTag C_latest_tag() const = 0;
    virtual const std::string& C_latest_dl_addr() const = 0;
    virtual bool C_latest_force_upd() const = 0;
    virtual const std::string& C_latest_ver() const = 0;
    virtual int C_latest_alert() const = 0;
    virtual RmtConfigTag Hot_res_tag() const = 0;
    virtual const std::string& Hot_res_ver() const = 0;
    virtual const std::string& Hot_res_min_ver() const = 0;
    virtual const std::string& Hot_res_addr() const = 0;
    virtual const std::string& Audit_svr_addr() const = 0;
    virtual const std::string& Other_cfg() const = 0;
};

// JSON keys are the field names. Reading keeps a field whose value has the wrong type at its
// default and logs it; the other fields are still read.
class RmtAppInfoBase : public IRmtAppInfo {
public:
    std::string id;
    RmtConfigTag c_latest_tag{};
    std::string c_latest_dl_addr;
    bool c_latest_force_upd = false;
    std::string c_latest_ver;
    int c_latest_alert = 0;
    RmtConfigTag hot_res_tag{};
    std::string hot_res_ver;
    std::string hot_res_min_ver;
    std::string hot_res_addr;
    std::string audit_svr_addr;
    std::string ta_app_id;
    std::string ta_svr_addr;
    std::string other_cfg;

    const std::string& Id() const override { return id; }
    RmtConfigTag C_latest_tag() const override { return c_latest_tag; }
    const std::string& C_latest_dl_addr() const override { return c_latest_dl_addr; }
    bool C_latest_force_upd() const override { return c_latest_force_upd; }
    const std::string& C_latest_ver() const override { return c_latest_ver; }
    int C_latest_alert() const override { return c_latest_alert; }
    RmtConfigTag Hot_res_tag() const override { return hot_res_tag; }
    const std::string& Hot_res_ver() const override { return hot_res_ver; }
    const std::string& Hot_res_min_ver() const override { return hot_res_min_ver; }
    const std::string& Hot_res_addr() const override { return hot_res_addr; }
    const std::string& Audit_svr_addr() const override { return audit_svr_addr; }
    const std::string& Other_cfg() const override { return other_cfg; }
    const std::string& Ta_app_id() const { return ta_app_id; }
    const std::string& Ta_svr_addr() const { return ta_svr_addr; }

    // "id={0} c_latest_tag={1} hot_res_tag={2}"
    std::string ToString() const;
};

class RmtAppInfoSub : public RmtAppInfoBase {};

class RmtAppInfo : public RmtAppInfoBase {
public:
    // Alternatives in priority order; an element that is not an object is dropped (logged).
    std::vector<RmtAppInfoSub> other_pri_cfgs;

    // Per part, the main record when its tag has the audience's bit (Test for a test user, else
    // Release), else the first alternative whose tag has it; the fallbacks below when none does.
    std::string GetLatestClientVer(bool isTestUser) const;       // empty
    bool GetLatestClientForceUpd(bool isTestUser) const;         // false
    std::string GetLatestClientDlAddr(bool isTestUser) const;    // empty
    bool GetLatestClientUpdAlert(bool isTestUser) const;         // c_latest_alert > 0; false
    std::string GetHotResVer(bool isTestUser) const;             // empty
    std::string GetHotResMinVer(bool isTestUser) const;          // empty
    std::string GetHotResAddr(bool isTestUser) const;            // empty

private:
    // part 1: client (c_latest_tag), any other part: content (hot_res_tag); nullptr for a negative part.
    const IRmtAppInfo* GetTopPriorityAppInfo(int part, bool isTestUser) const;
};

void KxJsonRead(const kx::Json::Value& j, RmtConfigTag& v);
void KxJsonWrite(kx::Json::Value& j, const RmtConfigTag& v);
KX_JSON_LENIENT_RECORD(RmtAppInfoBase, "[RmtAppInfo]", id, c_latest_tag, c_latest_dl_addr, c_latest_force_upd,
                       c_latest_ver, c_latest_alert, hot_res_tag, hot_res_ver, hot_res_min_ver, hot_res_addr,
                       audit_svr_addr, ta_app_id, ta_svr_addr, other_cfg)
void KxJsonRead(const kx::Json::Value& j, RmtAppInfoSub& v);
void KxJsonWrite(kx::Json::Value& j, const RmtAppInfoSub& v);
void KxJsonRead(const kx::Json::Value& j, RmtAppInfo& v);
void KxJsonWrite(kx::Json::Value& j, const RmtAppInfo& v);

}  // namespace Skarnel
