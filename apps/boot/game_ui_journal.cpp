/*
 * Turns the state of the game's UI into log lines by comparing two snapshots. Poll fills the
 * scratch vectors with what is up now, logs the differences from the previous poll, then swaps the
 * pairs so that the new snapshot becomes the old one.
 */
#include "apps/boot/game_ui_journal.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "ui/message_view.h"
#include "ui/ui_list_view.h"
#include "ui/ui_manager.h"

namespace kx::bootapp {

namespace {

bool IsDialog(const Orvanta::UI::UIViewBase& view) { return view.TemplateName().ends_with("Dialog"); }

template <class T>
bool Holds(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void GameUiJournal::Poll() {
    auto* ui = Orvanta::UI::UIManager::Main();
    // Cleared even without a UI manager: the snapshot is then empty and everything shown before is
    // logged as closed.
    m_scratch.clear();
    m_scratchRanges.clear();
    if (ui) {
        if (auto* screen = ui->CurrentScreen()) {
            m_scratch.push_back({"screen", screen->ViewName()});
            for (auto& list : screen->gameObject().GetComponentsInChildren<Orvanta::UI::UIListView>()) {
                const auto& shown = list->InViewItemIndices();
                // front() and back() need a non-empty list. A list that shows nothing drops out of
                // the snapshot, so its range is logged again when items return.
                if (!shown.empty())
                    m_scratchRanges.push_back({list.get(), shown.front(), shown.back(), list->ItemCount()});
            }
        }
        for (const auto& group : ui->windows())
            if (auto* view = group->view.get()) m_scratch.push_back({IsDialog(*view) ? "dialog" : "window", view->ViewName()});
        for (int i = 0; auto* toast = ui->GetMessage(i); ++i) m_scratch.push_back({"toast", toast->ViewName()});
    }
    for (const auto& s : m_shown)
        if (!Holds(m_scratch, s)) Log::Info("[kx-boot] " + s.kind + " " + s.name + " closed");
    for (const auto& s : m_scratch)
        if (!Holds(m_shown, s)) Log::Info("[kx-boot] " + s.kind + " " + s.name + " opened");
    // Indices count from 0, the log from 1: first 0, last 7, count 20 reads "items 1 to 8 of 20".
    for (const auto& r : m_scratchRanges)
        if (!Holds(m_ranges, r))
            Log::Info("[kx-boot] list shows items " + std::to_string(r.first + 1) + " to " + std::to_string(r.last + 1) +
                      " of " + std::to_string(r.count));
    std::swap(m_shown, m_scratch);
    std::swap(m_ranges, m_scratchRanges);
}

}  // namespace kx::bootapp
