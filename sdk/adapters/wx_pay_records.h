// The answers of the WeChat login and payment backends: the login answer's record and the record
// of the prepay and confirmation answers, fields in the backends' order.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json.h"

namespace WXPlugin {

struct WXLoginInfo {
    std::string access_token;
    int32_t expires_in = 0;
    std::string refresh_token;
    std::string openid;
    std::string scope;
    std::string unionid;
    int32_t errcode = 0;
    std::string errmsg;
};
KX_JSON_RECORD(WXLoginInfo, access_token, expires_in, refresh_token, openid, scope, unionid, errcode, errmsg)

struct WXPrepayInfo {
    std::string noncestr;
    std::string timestamp;
    std::string sign;
    std::string prepay_id;
    std::string STATE;
    std::string return_code;
    std::string return_msg;
    // An answer without a status is no confirmation: it must not read as 0, success.
    int32_t status = -1;
    std::string msg;
    std::string out_trade_no;
};
KX_JSON_RECORD(WXPrepayInfo, noncestr, timestamp, sign, prepay_id, STATE, return_code, return_msg, status, msg,
               out_trade_no)

}  // namespace WXPlugin
