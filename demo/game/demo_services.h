// The services the demo's modules hand one another through the game context. Only interfaces
// cross a module: each module calls the implementation of the module that registered it.
#pragma once

#include <string>
#include <vector>

namespace Demo {

// The player of the session (module 0, "player").
class IPlayer {
public:
    virtual ~IPlayer() = default;
    virtual std::string name() const = 0;
    virtual int coins() const = 0;
    virtual void AddCoins(int amount) = 0;
    // The module that made the service, for the log.
    virtual std::string module() const = 0;
};

struct ShopItem {
    std::string name;
    int price = 0;
};

// The shop's items, read from a data asset of the content catalog (module 1, "shop.items").
class IShopItems {
public:
    virtual ~IShopItems() = default;
    // Reads the JSON asset {"items": [[name, price], ...]}; false, with a reason, when it is
    // missing, not JSON or not of that shape (the items read before stay).
    virtual bool Load(const std::string& assetKey, std::string& error) = 0;
    virtual const std::vector<ShopItem>& items() const = 0;
};

}  // namespace Demo
