// The WeChat open SDK's result and command codes as the plug-in reports them; the login and
// payment flows test ERR_OK, COMMAND_SENDAUTH and COMMAND_PAY_BY_WX.
#pragma once

namespace WXPlugin {

struct BaseResp {
    struct ErrCode {
        static constexpr int ERR_OK = 0;
        static constexpr int ERR_COMM = -1;
        static constexpr int ERR_USER_CANCEL = -2;
        static constexpr int ERR_SENT_FAILED = -3;
        static constexpr int ERR_AUTH_DENIED = -4;
        static constexpr int ERR_UNSUPPORT = -5;
        static constexpr int ERR_BAN = -6;
    };
    struct CommandCode {
        static constexpr int COMMAND_UNKNOWN = 0;
        static constexpr int COMMAND_SENDAUTH = 1;
        static constexpr int COMMAND_SENDMESSAGE_TO_WX = 2;
        static constexpr int COMMAND_GETMESSAGE_FROM_WX = 3;
        static constexpr int COMMAND_SHOWMESSAGE_FROM_WX = 4;
        static constexpr int COMMAND_PAY_BY_WX = 5;
        static constexpr int COMMAND_LAUNCH_BY_WX = 6;
        static constexpr int COMMAND_JUMP_TO_BIZ_PROFILE = 7;
        static constexpr int COMMAND_JUMP_BIZ_WEBVIEW = 8;
        static constexpr int COMMAND_ADD_CARD_TO_EX_CARD_PACKAGE = 9;
        static constexpr int COMMAND_JUMP_BIZ_TEMPSESSION = 10;
        static constexpr int COMMAND_OPEN_RANK_LIST = 11;
        static constexpr int COMMAND_OPEN_WEBVIEW = 12;
        static constexpr int COMMAND_OPEN_BUSI_LUCKY_MONEY = 13;
        static constexpr int COMMAND_CREATE_CHATROOM = 14;
        static constexpr int COMMAND_JOIN_CHATROOM = 15;
        static constexpr int COMMAND_CHOOSE_CARD_FROM_EX_CARD_PACKAGE = 16;
        static constexpr int COMMAND_HANDLE_SCAN_RESULT = 17;
        static constexpr int COMMAND_SUBSCRIBE_MESSAGE = 18;
        static constexpr int COMMAND_LAUNCH_WX_MINIPROGRAM = 19;
        static constexpr int COMMAND_INVOICE_AUTH_INSERT = 20;
        static constexpr int COMMAND_NON_TAX_PAY = 21;
        static constexpr int COMMAND_PAY_INSURANCE = 22;
        static constexpr int COMMAND_SUBSCRIBE_MINI_PROGRAM_MSG = 23;
        static constexpr int COMMAND_JUMP_TO_OFFLINE_PAY = 24;
        static constexpr int COMMAND_OPEN_BUSINESS_WEBVIEW = 25;
        static constexpr int COMMAND_OPEN_BUSINESS_VIEW = 26;
        static constexpr int COMMAND_JOINT_PAY = 27;
        static constexpr int COMMAND_PRELOAD_MINI_PROGRAM = 28;
        static constexpr int COMMAND_LAUNCH_WX_MINIPROGRAM_WITH_TOKEN = 29;
        static constexpr int COMMAND_LAUNCH_WX_WXA_REDIRECTING_PAGE = 30;
        static constexpr int COMMAND_LAUNCH_WX_SEND_TDI_AUTH = 31;
        static constexpr int COMMAND_PRELOAD_MINI_PROGRAM_ENVIRONMENT = 32;
        static constexpr int COMMAND_FINDER_SHARE_VIDEO = 33;
        static constexpr int COMMAND_FINDER_OPEN_PROFILE = 34;
        static constexpr int COMMAND_FINDER_OPEN_LIVE = 35;
        static constexpr int COMMAND_FINDER_OPEN_FEED = 36;
        static constexpr int COMMAND_OPEN_CUSTOMER_SERVICE_CHAT = 37;
        static constexpr int COMMAND_OPEN_QRCODE_PAY = 38;
    };
};

}  // namespace WXPlugin
