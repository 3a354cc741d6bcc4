// A toast waiting to be shown.
#pragma once

#include <any>
#include <string>

namespace Orvanta::UI {

struct MessageData {
    std::string msg;
    std::string title;
    std::any args;
};

}  // namespace Orvanta::UI
