// Shows each boot dialog on the terminal once it is up and leaves it with the answer typed
// at the prompt, or the one given on the command line; the end of input closes it.
#pragma once

#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "apps/boot/boot_options.h"
#include "boot/screens/simple_dialog_view.h"

namespace kx::bootapp {

struct ShownDialog {
    std::string title, content, subContent;
    DialogAnswer answer = DialogAnswer::Close;
};

class TerminalDialogs {
public:
    TerminalDialogs(std::optional<DialogAnswer> answer, std::istream& in, std::ostream& out)
        : m_answer(answer), m_in(in), m_out(out) {}

    // Answers every dialog that came up since the last call.
    void Poll();
    const std::vector<ShownDialog>& shown() const { return m_shown; }

private:
    DialogAnswer Ask(const Skarnel::UI::SimpleDialogView& dialog);
    std::optional<DialogAnswer> m_answer;
    std::istream& m_in;
    std::ostream& m_out;
    std::set<const Skarnel::UI::SimpleDialogView*> m_seen;
    std::vector<ShownDialog> m_shown;
};

}  // namespace kx::bootapp
