// Shows each boot dialog on the terminal once it is up and leaves it with the answer typed
// at the prompt, or the next one of the list given on the command line; the end of input
// closes it. A scripted list never loops: a dialog that comes back once the list is used up
// is left open and reported.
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
    // answers: used in order; empty: ask at the prompt.
    TerminalDialogs(std::vector<DialogAnswer> answers, std::istream& in, std::ostream& out)
        : m_answers(std::move(answers)), m_in(in), m_out(out) {}

    // Answers every dialog that came up since the last call.
    void Poll();
    const std::vector<ShownDialog>& shown() const { return m_shown; }
    // The text of a dialog that came back after the scripted answers were used up.
    const std::optional<std::string>& repeated() const { return m_repeated; }
    // Scripted answers no dialog came for.
    size_t unusedAnswers() const { return m_answers.size() - m_nextAnswer; }

private:
    std::optional<DialogAnswer> Ask(const Skarnel::UI::SimpleDialogView& dialog, const ShownDialog& shown);
    std::optional<DialogAnswer> Scripted(const ShownDialog& shown, bool hasCancel);
    std::vector<DialogAnswer> m_answers;
    size_t m_nextAnswer = 0;
    std::optional<std::string> m_repeated;
    std::istream& m_in;
    std::ostream& m_out;
    std::set<const Skarnel::UI::SimpleDialogView*> m_seen;
    std::vector<ShownDialog> m_shown;
};

}  // namespace kx::bootapp
