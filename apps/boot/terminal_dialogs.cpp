/*
 * Finds the dialogs in the scene, prints each new one and presses the button that matches the
 * answer. Poll collects and remembers dialogs, Ask prints one and reads the prompt, and Scripted
 * replaces the prompt when answers were given. The answered dialogs in m_shown are what Scripted
 * compares with to notice one that came back.
 */
#include "apps/boot/terminal_dialogs.h"

#include <istream>
#include <ostream>

#include "platform/engine.h"

namespace kx::bootapp {

using Skarnel::UI::SimpleDialogView;

namespace {

std::string TextOf(const kx::Ref<kx::Text>& t) { return t ? t->text() : std::string(); }
bool Usable(const kx::Ref<kx::Button>& b) { return b && b->gameObject().activeInHierarchy(); }

}  // namespace

// Collects all dialogs before answering any, because a click handler may change the object tree
// being walked. Once m_repeated is set, no further dialog is answered.
void TerminalDialogs::Poll() {
    std::vector<kx::Ref<SimpleDialogView>> open;
    for (auto* root : kx::Engine::Current().RootObjects())
        for (auto& v : root->GetComponentsInChildren<SimpleDialogView>()) open.push_back(v);
    for (auto& dialog : open) {
        if (!dialog || m_seen.count(dialog.get()) || m_repeated) continue;
        m_seen.insert(dialog.get());
        ShownDialog shown{TextOf(dialog->titleText), TextOf(dialog->contentText), TextOf(dialog->subContentText)};
        auto answer = Ask(*dialog, shown);
        // No answer means the script ran out on a repeated dialog, which stays open and is not
        // added to m_shown.
        if (!answer) return;
        shown.answer = *answer;
        m_shown.push_back(shown);
        switch (shown.answer) {
            case DialogAnswer::Confirm: dialog->OnConfirmBtnClick(); break;
            case DialogAnswer::Cancel: dialog->OnCancelBtnClick(); break;
            case DialogAnswer::Close: dialog->OnCloseBtnClick(); break;
        }
    }
    // Forgets dialogs that are gone. The set holds plain addresses, so a later dialog allocated at
    // an old address would otherwise be taken for one already answered.
    for (auto it = m_seen.begin(); it != m_seen.end();) {
        bool live = false;
        for (auto& d : open) live = live || d.get() == *it;
        it = live ? std::next(it) : m_seen.erase(it);
    }
}

// Called only with a non-empty m_answers, which back() needs. With answers confirm, cancel, a
// third dialog with new text gets cancel again; one whose title and content match an earlier
// dialog sets m_repeated instead.
std::optional<DialogAnswer> TerminalDialogs::Scripted(const ShownDialog& shown, bool hasCancel) {
    DialogAnswer a;
    if (m_nextAnswer < m_answers.size()) {
        a = m_answers[m_nextAnswer++];
    } else {
        for (const auto& before : m_shown)
            if (before.title == shown.title && before.content == shown.content) {
                m_repeated = shown.content.empty() ? shown.title : shown.content;
                return std::nullopt;
            }
        a = m_answers.back();
    }
    // Without a usable cancel button the answer becomes Close, and that is also what m_shown
    // records.
    if (a == DialogAnswer::Cancel && !hasCancel) a = DialogAnswer::Close;
    m_out << "answer: " << NameOf(a) << "\n";
    m_out.flush();
    return a;
}

std::optional<DialogAnswer> TerminalDialogs::Ask(const SimpleDialogView& dialog, const ShownDialog& shown) {
    const bool hasCancel = Usable(dialog.cancelBtn);
    m_out << "\n+-- dialog " << shown.title << "\n| " << shown.content << "\n";
    if (!shown.subContent.empty()) m_out << "| " << shown.subContent << "\n";
    m_out << "| [c] " << TextOf(dialog.confirmBtnText);
    if (hasCancel) m_out << "   [x] " << TextOf(dialog.cancelBtnText);
    m_out << "\n+--\n";
    if (!m_answers.empty()) return Scripted(shown, hasCancel);
    // Any other input asks again. The read holds up the frame loop, and the time spent waiting
    // counts towards its maxSeconds.
    for (;;) {
        m_out << (hasCancel ? "choose c or x: " : "choose c: ");
        m_out.flush();
        std::string line;
        if (!std::getline(m_in, line)) return DialogAnswer::Close;
        if (line == "c" || line == "confirm") return DialogAnswer::Confirm;
        if (hasCancel && (line == "x" || line == "cancel")) return DialogAnswer::Cancel;
        if (line == "close") return DialogAnswer::Close;
    }
}

}  // namespace kx::bootapp
