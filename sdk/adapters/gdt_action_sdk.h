// Bridge to the conversion-tracking SDK's Java classes com.qq.gdt.action.GDTAction and
// ActionUtils (static calls on the caller's thread), and the service's standard action names.
#pragma once

#include <string>

namespace ThirdPart::GDTAction {

struct ActionType {
    static constexpr const char* START_APP = "START_APP";
    static constexpr const char* PAGE_VIEW = "PAGE_VIEW";
    static constexpr const char* REGISTER = "REGISTER";
    static constexpr const char* VIEW_CONTENT = "VIEW_CONTENT";
    static constexpr const char* CONSULT = "CONSULT";
    static constexpr const char* ADD_TO_CART = "ADD_TO_CART";
    static constexpr const char* PURCHASE = "PURCHASE";
    static constexpr const char* SEARCH = "SEARCH";
    static constexpr const char* ADD_TO_WISHLIST = "ADD_TO_WISHLIST";
    static constexpr const char* INITIATE_CHECKOUT = "INITIATE_CHECKOUT";
    static constexpr const char* COMPLETE_ORDER = "COMPLETE_ORDER";
    static constexpr const char* DOWNLOAD_APP = "DOWNLOAD_APP";
    static constexpr const char* RATE = "RATE";
    static constexpr const char* RESERVATION = "RESERVATION";
    static constexpr const char* SHARE = "SHARE";
    static constexpr const char* APPLY = "APPLY";
    static constexpr const char* CLAIM_OFFER = "CLAIM_OFFER";
    static constexpr const char* NAVIGATE = "NAVIGATE";
    static constexpr const char* PRODUCT_RECOMMEND = "PRODUCT_RECOMMEND";
};

class GDTActionSDK {
public:
    // GDTAction.init (activity, action-set id, app secret key).
    static void Init(const std::string& actionSetId, const std::string& appSecretKey);
    static void Start();
    static void LogAction(const std::string& actionType);
    static void SetUserUniqueId(const std::string& uniqueId);
    static void setAnidEnable(bool enable);
    static void OnRegister(const std::string& method, bool success);
    static void OnLogin(const std::string& method, bool success);
    static void OnPurchase(const std::string& type, const std::string& name, const std::string& id, int number,
                           const std::string& channel, const std::string& currency, int value, bool success);
    // GDTAction.getClickID (activity): "other" for an empty or null answer, "none" when it fails.
    static std::string GetClickID();

    // Test support, never called by runtime code: the activity is read again.
    static void ResetForTests();
};

}  // namespace ThirdPart::GDTAction
