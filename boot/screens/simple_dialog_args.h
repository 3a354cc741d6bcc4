// The boot dialogs' arguments and how a dialog was left.
#pragma once

#include <functional>
#include <string>

namespace Skarnel::UI {

enum class DialogCloseDetail : int { Normal = 0, Cancel = 1, Confirm = 2 };

struct SimpleDialogArgs {
    std::string title;  // empty: the text of "tips_title"
    std::string content;
    std::string subContent;
    std::string cancelBtnText;
    std::string confirmBtnText;
    bool needCloseBtn = false;
    bool needCancelBtn = false;
    std::function<void(DialogCloseDetail)> closeCallback;
};

}  // namespace Skarnel::UI
