// A toast: fades in over 0.3 s from alpha 0 to the alpha it has, holds 3 s, fades out over
// 0.3 s (scaled time) and calls back with its view name. Template view classes override Show
// to put the message, title and arguments into their texts, then call this one.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "ui/ui_view.h"

namespace Orvanta::UI {

class MessageView : public UIView {
public:
    virtual void Show(const std::string& msg, const std::string& title = {}, const std::any& args = {},
                      std::function<void(const std::string&)> callback = {});
};

}  // namespace Orvanta::UI
