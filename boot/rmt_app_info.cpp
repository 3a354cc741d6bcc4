#include "boot/rmt_app_info.h"

#include "platform/log.h"
#include "platform/format.h"

namespace Skarnel {
namespace {

constexpr const char* kOwner = "[RmtAppInfo]";

bool HasBit(RmtConfigTag tag, RmtConfigTag bit) { return (static_cast<int>(tag) & static_cast<int>(bit)) != 0; }

}  // namespace

std::string ToString(RmtConfigTag tag) {
    switch (static_cast<int>(tag)) {
        case 1: return "Release";
        case 2: return "Test";
        case 3: return "Release, Test";
        default: return std::to_string(static_cast<int>(tag));
    }
}

std::string RmtAppInfoBase::ToString() const {
    return kx::Format("id={0} c_latest_tag={1} hot_res_tag={2}", id, Skarnel::ToString(c_latest_tag),
                      Skarnel::ToString(hot_res_tag));
}

const IRmtAppInfo* RmtAppInfo::GetTopPriorityAppInfo(int part, bool isTestUser) const {
    if (part < 0) return nullptr;
    auto tagOf = [part](const IRmtAppInfo& info) { return part == 1 ? info.C_latest_tag() : info.Hot_res_tag(); };
    RmtConfigTag wanted = isTestUser ? RmtConfigTag::Test : RmtConfigTag::Release;
    if (HasBit(tagOf(*this), wanted)) return this;
    for (const auto& alternative : other_pri_cfgs)
        if (HasBit(tagOf(alternative), wanted)) return &alternative;
    return nullptr;
}

std::string RmtAppInfo::GetLatestClientVer(bool isTestUser) const {
    auto* info = GetTopPriorityAppInfo(1, isTestUser);
    return info ? info->C_latest_ver() : std::string();
}

bool RmtAppInfo::GetLatestClientForceUpd(bool isTestUser) const {
    auto* info = GetTopPriorityAppInfo(1, isTestUser);
    return info && info->C_latest_force_upd();
}

std::string RmtAppInfo::GetLatestClientDlAddr(bool isTestUser) const {
    auto* info = GetTopPriorityAppInfo(1, isTestUser);
    return info ? info->C_latest_dl_addr() : std::string();
}

bool RmtAppInfo::GetLatestClientUpdAlert(bool isTestUser) const {
    auto* info = GetTopPriorityAppInfo(1, isTestUser);
    return info && info->C_latest_alert() > 0;
}

std::string RmtAppInfo::GetHotResVer(bool isTestUser) const {
    auto* info = GetTopPriorityAppInfo(2, isTestUser);
    return info ? info->Hot_res_ver() : std::string();
}

std::string RmtAppInfo::GetHotResMinVer(bool isTestUser) const {
    auto* info = GetTopPriorityAppInfo(2, isTestUser);
    return info ? info->Hot_res_min_ver() : std::string();
}

std::string RmtAppInfo::GetHotResAddr(bool isTestUser) const {
    auto* info = GetTopPriorityAppInfo(2, isTestUser);
    return info ? info->Hot_res_addr() : std::string();
}

void KxJsonRead(const kx::Json::Value& j, RmtConfigTag& v) { v = static_cast<RmtConfigTag>(kx::Json::FromValue<int>(j)); }
void KxJsonWrite(kx::Json::Value& j, const RmtConfigTag& v) { j = static_cast<int>(v); }

void KxJsonRead(const kx::Json::Value& j, RmtAppInfoSub& v) { KxJsonRead(j, static_cast<RmtAppInfoBase&>(v)); }
void KxJsonWrite(kx::Json::Value& j, const RmtAppInfoSub& v) { KxJsonWrite(j, static_cast<const RmtAppInfoBase&>(v)); }

void KxJsonRead(const kx::Json::Value& j, RmtAppInfo& v) {
    KxJsonRead(j, static_cast<RmtAppInfoBase&>(v));
    auto it = j.find("other_pri_cfgs");
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) {
        kx::Log::Warning(std::string(kOwner) + " field 'other_pri_cfgs': expected an array, got " + it->type_name() +
                         "; no alternatives");
        return;
    }
    v.other_pri_cfgs.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& element = (*it)[i];
        if (!element.is_object()) {
            kx::Log::Warning(std::string(kOwner) + " field 'other_pri_cfgs[" + std::to_string(i) + "]': expected an object, got " +
                             element.type_name() + "; dropped");
            continue;
        }
        RmtAppInfoSub sub;
        KxJsonRead(element, sub);
        v.other_pri_cfgs.push_back(std::move(sub));
    }
}

void KxJsonWrite(kx::Json::Value& j, const RmtAppInfo& v) {
    KxJsonWrite(j, static_cast<const RmtAppInfoBase&>(v));
    auto& list = j["other_pri_cfgs"] = kx::Json::Value::array();
    for (const auto& sub : v.other_pri_cfgs) list.push_back(kx::Json::ToValue(sub));
}

}  // namespace Skarnel
